/*
 * Builds the shared stamp holder on the first call and returns that object afterwards.
 */
#include "cfdi/bindings/Timbre_Obj.h"

namespace Timbre_Obj {

TTimbre &Timbre() {
    static TTimbre holder;
    return holder;
}

}  // namespace Timbre_Obj
