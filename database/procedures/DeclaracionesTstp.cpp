#include "platform/db/ProcedureRegistry.h"

#include <vector>

namespace qv::procedures {
namespace {

using K = db::ParamKind;

// A procedure the data modules call by name whose body is written with the
// business area it belongs to.  Its parameters are declared here, in the
// registry's own vocabulary, so that a call sets them by name and converts
// each value to its kind; running it before its body exists raises the
// registry's "no está disponible en esta versión" error.  Writing the body
// moves the declaration to the area's file.
struct Declaracion {
    const char *procedimiento;
    std::vector<db::ProcParam> parametros;
};

// Every procedure of the data modules has its body now; a new one declared
// ahead of it goes here.
const std::vector<Declaracion> declaraciones;

}  // namespace

// Declares, without a body, every procedure of the stored-procedure data
// modules that no business area has registered yet.  Runs after the areas'
// own registrations, so a written procedure is never replaced.
void declaraProcedimientosTstp() {
    db::ProcedureRegistry &registro = db::ProcedureRegistry::instance();
    for (const Declaracion &d : declaraciones) {
        const QString nombre = QString::fromLatin1(d.procedimiento);
        if (!registro.find(nombre)) registro.add(nombre, d.parametros, {});
    }
}

}  // namespace qv::procedures
