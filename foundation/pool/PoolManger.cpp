#include "foundation/pool/PoolManger.h"
