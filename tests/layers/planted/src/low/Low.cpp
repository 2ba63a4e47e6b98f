/*
 * Defines lowValue as 1; PLANT_UPWARD_INCLUDE also pulls in high/High.h.
 */
#include "low/Low.h"

#ifdef PLANT_UPWARD_INCLUDE
#include "high/High.h"
#endif

int lowValue() {
    return 1;
}
