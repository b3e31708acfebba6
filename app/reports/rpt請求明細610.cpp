#include "app/reports/rpt請求明細610.h"

