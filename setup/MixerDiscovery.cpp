#include "MixerDiscovery.h"

void discoverMixers()
{
}
