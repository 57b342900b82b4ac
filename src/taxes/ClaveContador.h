#pragma once

namespace qv::taxes {

// The accountant's modify key asked in its box ("SE REQUIERE CONTRASEÑA",
// typing shown as "*") and compared exactly with the firm's key; a wrong or
// cancelled answer is told "La clave no es correcta" and gives false.  A
// firm without a key unlocks nothing: an empty answer is no key.
bool claveContadorCorrecta();

}  // namespace qv::taxes
