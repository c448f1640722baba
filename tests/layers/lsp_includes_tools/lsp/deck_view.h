#include "tools/deck_explainer.h"
