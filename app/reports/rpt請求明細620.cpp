#include "app/reports/rpt請求明細620.h"

