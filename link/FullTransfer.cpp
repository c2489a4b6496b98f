#include "OscCom.h"

// Placeholder body until the full transfer lands.
namespace osc
{
    void OscCom::run() {}
}
