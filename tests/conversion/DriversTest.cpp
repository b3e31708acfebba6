#include "ConversionFixture.h"
namespace {
}
