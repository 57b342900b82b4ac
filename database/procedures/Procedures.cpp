#include "database/procedures/Procedures.h"

#include <mutex>

namespace qv::procedures {

void registerAll() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Each business area adds its registration call here.
    });
}

}  // namespace qv::procedures
