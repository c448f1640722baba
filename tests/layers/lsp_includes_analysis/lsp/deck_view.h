#include "analysis/deck_analysis.h"
