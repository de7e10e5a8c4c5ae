#include "ui/widgets/Twips.h"
