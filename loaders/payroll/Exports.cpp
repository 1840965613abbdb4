// The C exports of the payroll loader.
#include "LoaderExport.h"
