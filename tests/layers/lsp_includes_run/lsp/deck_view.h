#include "run/conversion_run.h"
