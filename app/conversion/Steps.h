#pragma once
// The conversion steps of the settings, masters, slips and histories, one
// description per member under its own name (CnvZOHJisyaInfo ... CnvVktSJisseki).
#include "app/conversion/Engine.h"

namespace conversion {

// Every step description; a member that behaves as another (CnvTIGCode and
// CnvROVCode) has a description of its own all the same.
const std::vector<StepDesc>& ConversionSteps();
// The step of that name, or nullptr.
const StepDesc* FindStep(const QString& name);

}  // namespace conversion
