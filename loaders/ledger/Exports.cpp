// The C exports of the ledger loader.
#include "LoaderExport.h"
