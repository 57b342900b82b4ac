// Each company's narrowing of the SAT catalogues: one descriptor per
// catalogue and direction, all of one shape (the entry's key, and name where
// the filter window sends one, then the company and the user of the login
// state); and the company's units of measure.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"

namespace {

using stpw::From;

// Each value is the index of a descriptor in filtros, so both lists must keep one order. Values 0
// to 16 add an entry and 17 to 33 remove one; a catalogue's removal stands 17 places after its
// addition, as with the currency at 6 and 23. Nothing checks the pairing: a value inserted in one
// list only makes the later methods run a neighbour's procedure, and a value without a descriptor
// at the end reads past the array.
enum Filtro {
    fAltaCatUsoCFDIEmp,
    fAltaCatFormaPagoEmp,
    fAltaCatMetodoPagoEmp,
    fAltaCatClaveUnidadEmp,
    fAltaCatClaveProdServEmp,
    fAltaCatTipoRelacionEmp,
    fAltaCatMonedaEmp,
    fAltaCatFraccionAranEmp,
    fAltaCatUnidadAduanaEmp,
    fAltaCatCPCveUnidadPesoEmp,
    fAltaCatCPCveProdServEmp,
    fAltaCatCPCveProdSTCCEmp,
    fAltaCatCPClaveUnidadEmp,
    // The one filter whose descriptor takes three values from the caller, with the company
    // standing between the first and the second.
    fAltaCatCPConfigAutotransporteEmp,
    fAltaCatCPMatPeligrosoEmp,
    fAltaCatCPSubtipoRemEmp,
    fAltaCatCPTipoPermisoEmp,
    // First of the removals, value 17; a catalogue added to the group above moves this number and
    // all that follow, in the enumeration and in the table alike.
    fEliminarCatUsoCFDIEmp,
    fEliminarCatFormaPagoEmp,
    fEliminarCatMetodoPagoEmp,
    fEliminarCatClaveUnidadEmp,
    fEliminarCatClaveProdServEmp,
    fEliminarCatTipoRelacionEmp,
    fEliminarCatMonedaEmp,
    fEliminarCatFraccionAranEmp,
    // Removal for fAltaCatUnidadAduanaEmp, under a shorter name; its procedure has the same short
    // form.
    fEliminarCatUnidadAdEmp,
    // Removal for fAltaCatCPCveUnidadPesoEmp: Cve there is Clave here, so a search for one
    // spelling misses the other.
    fEliminarCatCPClaveUnidadPesoEmp,
    fEliminarCatCPCveProdServEmp,
    fEliminarCatCPCveProdSTCCEmp,
    fEliminarCatCPClaveUnidadEmp,
    // Removal for fAltaCatCPConfigAutotransporteEmp; it is identified by the key alone, without
    // the plate and model year that the addition sends.
    fEliminarCatCPConfigAutoEmp,
    fEliminarCatCPMatPeligrosoEmp,
    fEliminarCatCPSubtipoRemEmp,
    fEliminarCatCPTipoPermisoEmp,
};

// In the order of the enumeration above.
const stpw::Wrapper filtros[] = {
    {.procedure = "stpAltaCatUsoCFDIEmp;1", .params = {"pCveUsoCFDI", "pNomUsoCFDI", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatFormaPagoEmp;1", .params = {"pCveFormaPago", "pNomFormaPago", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatMetodoPagoEmp;1", .params = {"pCveMetodoPago", "pNomMetodoPago", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatClaveUnidadEmp;1", .params = {"pClaveUnidad", "pNomUnidad", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatClaveProdServEmp;1", .params = {"pClaveProdServ", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatTipoRelacionEmp;1", .params = {"pCveTipoRelacion", "pNomTipoRelacion", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatMonedaEmp;1", .params = {"pCveMoneda", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatFraccionAranEmp;1", .params = {"pCveFraccion", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatUnidadAduanaEmp;1", .params = {"pCveUnidadAd", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatCPCveUnidadPesoEmp;1", .params = {"pCveUnidadPeso", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatCPCveProdServEmp;1", .params = {"pCatCPCveProdServ", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatCPCveProdSTCCEmp;1", .params = {"pCatCPCveProdSTCC", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatCPClaveUnidadEmp;1", .params = {"pClaveUnidad", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatCPConfigAutotransporteEmp;1", .params = {"pCveConfigAuto", {"pIDEmpresa", From::IDEmpresa}, "pPlacaVM", "pAnioModeloVM", {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatCPMatPeligrosoEmp;1", .params = {"pCveMatPeligroso", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatCPSubtipoRemEmp;1", .params = {"pCveSubtipoRem", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpAltaCatCPTipoPermisoEmp;1", .params = {"pCveTipoPermiso", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatUsoCFDIEmp;1", .params = {"pCveUsoCFDI", "pNomUsoCFDI", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatFormaPagoEmp;1", .params = {"pCveFormaPago", "pNomFormaPago", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatMetodoPagoEmp;1", .params = {"pCveMetodoPago", "pNomMetodoPago", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatClaveUnidadEmp;1", .params = {"pClaveUnidad", "pNomUnidad", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatClaveProdServEmp;1", .params = {"pClaveProdServ", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatTipoRelacionEmp;1", .params = {"pCveTipoRelacion", "pNomTipoRelacion", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatMonedanEmp;1", .params = {"pCveMoneda", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatFraccionAranEmp;1", .params = {"pCveFraccion", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatUnidadAdEmp;1", .params = {"pCveUnidadAd", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatCPClaveUnidadPesoEmp;1", .params = {"pCveUnidadPeso", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatCPCveProdServEmp;1", .params = {"pCveProdServ", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatCPCveProdSTCCEmp;1", .params = {"pCveProdSTCC", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatCPClaveUnidadEmp;1", .params = {"pClaveUnidad", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatCPConfigAutoEmp;1", .params = {"pCveConfigAuto", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatCPMatPeligrosoEmp;1", .params = {"pCveMatPeligroso", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatCPSubtipoRemEmp;1", .params = {"pCveSubtipoRem", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
    {.procedure = "stpEliminarCatCPTipoPermisoEmp;1", .params = {"pCveTipoPermiso", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}}, .report = stpw::Report::Nothing},
};

// Its single parameter comes from the login state, so the caller has nothing to supply and cannot
// choose another company. Unlike the filters it carries texts: one for -307 and a default one. The
// component is given as a function because stp is then read when the function is called, not when
// this constant is built at program start; stp must point to a live object by that time.
const stpw::Wrapper wEliminarUniMedEmp{
    .procedure = "stpEliminarUniMedEmp;1",
    .params = {{"pIDEmpresa", From::IDEmpresa}},
    .codes = {{-307, "Error al eliminar las unidades de medida de la empresa. "}},
    .defaultText = "Error desconocido, no se eliminaron correctamente los registros de unidades de medida de la "
                   "Empresa. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarUniMedEmp; },
};

// The caller gives just the name of the unit; company and user are those of the login state. It
// has no codes or default text, like the filters, but it names a component of stp, whose name has
// the singular AltaUnidadMedEmp where the procedure has the plural.
const stpw::Wrapper wAltaUnidadesMedEmp{
    .procedure = "stpAltaUnidadesMedEmp",
    .params = {"pNomUnidadMed", {"pIDEmpresa", From::IDEmpresa}, {"pNomUsuario", From::NomUsuario}},
    .report = stpw::Report::Nothing,
    .component = []() -> qv::db::StoredProc & { return stp->AltaUnidadMedEmp; },
};

}  // namespace

// Values carry no parameter names, so they fill the bare names of the descriptor by position:
// clave goes to pCveUsoCFDI and nombre to pNomUsoCFDI. Both are strings, so swapping them would
// still compile.
int Tfunc::AltaCatUsoCFDIEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fAltaCatUsoCFDIEmp], {clave, nombre});
}

// clave fills pCveFormaPago and nombre fills pNomFormaPago; company and user are not arguments, as
// the descriptor takes them from the login state.
int Tfunc::AltaCatFormaPagoEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fAltaCatFormaPagoEmp], {clave, nombre});
}

// The key must come first, for pCveMetodoPago, and the name second, for pNomMetodoPago.
int Tfunc::AltaCatMetodoPagoEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fAltaCatMetodoPagoEmp], {clave, nombre});
}

// Sends key and name, whereas AltaCatClaveUnidadEmp's near namesake AltaCatCPClaveUnidadEmp sends
// the key alone to a different procedure.
int Tfunc::AltaCatClaveUnidadEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fAltaCatClaveUnidadEmp], {clave, nombre});
}

// One value, since the descriptor has one bare name; a second one here would have no parameter to
// fill.
int Tfunc::AltaCatClaveProdServEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatClaveProdServEmp], {clave});
}

// Key and name again, for pCveTipoRelacion and pNomTipoRelacion; this is the last of the five
// additions that send a name.
int Tfunc::AltaCatTipoRelacionEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fAltaCatTipoRelacionEmp], {clave, nombre});
}

// Runs entry 6 of the table with the currency's key as the only value from the caller.
int Tfunc::AltaCatMonedaEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatMonedaEmp], {clave});
}

// The key fills pCveFraccion, the same parameter name that the removal uses.
int Tfunc::AltaCatFraccionAranEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatFraccionAranEmp], {clave});
}

// The key fills pCveUnidadAd; the undoing method is EliminarCatUnidadAdEmp.
int Tfunc::AltaCatUnidadAduanaEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatUnidadAduanaEmp], {clave});
}

// The key fills pCveUnidadPeso; EliminarCatCPClaveUnidadPesoEmp takes the same key back out.
int Tfunc::AltaCatCPCveUnidadPesoEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatCPCveUnidadPesoEmp], {clave});
}

// Here the parameter is pCatCPCveProdServ, while the removal of the same catalogue calls it
// pCveProdServ, so one descriptor cannot be copied over the other.
int Tfunc::AltaCatCPCveProdServEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatCPCveProdServEmp], {clave});
}

// As with the product and service key, the parameter name has a Cat prefix, pCatCPCveProdSTCC,
// that the removal lacks.
int Tfunc::AltaCatCPCveProdSTCCEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatCPCveProdSTCCEmp], {clave});
}

// Uses the parameter name pClaveUnidad, shared with AltaCatClaveUnidadEmp; the procedure is what
// tells the two catalogues apart.
int Tfunc::AltaCatCPClaveUnidadEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatCPClaveUnidadEmp], {clave});
}

// The three values fill pCveConfigAuto, pPlacaVM and pAnioModeloVM. The company sits between the
// first two in the descriptor but is skipped when counting, because it comes from the login state.
// The year travels as a number, not as text.
int Tfunc::AltaCatCPConfigAutotransporteEmp(const QString &clave, const QString &placaVM, int anioModeloVM) {
    return Ejecuta(filtros[fAltaCatCPConfigAutotransporteEmp], {clave, placaVM, anioModeloVM});
}

// The key fills pCveMatPeligroso and goes out as given, without trimming.
int Tfunc::AltaCatCPMatPeligrosoEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatCPMatPeligrosoEmp], {clave});
}

// The key fills pCveSubtipoRem, in entry 15 of the table.
int Tfunc::AltaCatCPSubtipoRemEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatCPSubtipoRemEmp], {clave});
}

// Entry 16, the last addition; the next index already belongs to a removal.
int Tfunc::AltaCatCPTipoPermisoEmp(const QString &clave) {
    return Ejecuta(filtros[fAltaCatCPTipoPermisoEmp], {clave});
}

// Takes the name as well as the key, because this descriptor lists pNomUsoCFDI among its bare
// names just as the addition does.
int Tfunc::EliminarCatUsoCFDIEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fEliminarCatUsoCFDIEmp], {clave, nombre});
}

// The caller must still have the name at hand when removing, not just the key: both parameters are
// filled from the arguments.
int Tfunc::EliminarCatFormaPagoEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fEliminarCatFormaPagoEmp], {clave, nombre});
}

// Same two values in the same order as AltaCatMetodoPagoEmp, so a caller can pass one pair to
// either.
int Tfunc::EliminarCatMetodoPagoEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fEliminarCatMetodoPagoEmp], {clave, nombre});
}

// Key and name, for pClaveUnidad and pNomUnidad; the CP catalogue of the same parameter name has
// its own method below.
int Tfunc::EliminarCatClaveUnidadEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fEliminarCatClaveUnidadEmp], {clave, nombre});
}

// The key alone fills pClaveProdServ; company and user complete the call.
int Tfunc::EliminarCatClaveProdServEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatClaveProdServEmp], {clave});
}

// The last removal that sends a name along with the key.
int Tfunc::EliminarCatTipoRelacionEmp(const QString &clave, const QString &nombre) {
    return Ejecuta(filtros[fEliminarCatTipoRelacionEmp], {clave, nombre});
}

// Entry 23, reached through the enumeration; the company comes from the login state, so the
// removal is asked for that company only.
int Tfunc::EliminarCatMonedaEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatMonedaEmp], {clave});
}

// The key fills pCveFraccion, as in the addition.
int Tfunc::EliminarCatFraccionAranEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatFraccionAranEmp], {clave});
}

// Undoes AltaCatUnidadAduanaEmp, with the same parameter pCveUnidadAd.
int Tfunc::EliminarCatUnidadAdEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatUnidadAdEmp], {clave});
}

// Undoes AltaCatCPCveUnidadPesoEmp; both send pCveUnidadPeso.
int Tfunc::EliminarCatCPClaveUnidadPesoEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatCPClaveUnidadPesoEmp], {clave});
}

// The parameter is pCveProdServ here, without the prefix used by the addition.
int Tfunc::EliminarCatCPCveProdServEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatCPCveProdServEmp], {clave});
}

// Likewise pCveProdSTCC here, against pCatCPCveProdSTCC in the addition.
int Tfunc::EliminarCatCPCveProdSTCCEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatCPCveProdSTCCEmp], {clave});
}

// Sends pClaveUnidad to the CP procedure, with no name, unlike EliminarCatClaveUnidadEmp.
int Tfunc::EliminarCatCPClaveUnidadEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatCPClaveUnidadEmp], {clave});
}

// The key is enough here: neither plate nor year takes part, so the removal cannot single out one
// vehicle of that configuration.
int Tfunc::EliminarCatCPConfigAutoEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatCPConfigAutoEmp], {clave});
}

// Same single key as the addition, pCveMatPeligroso.
int Tfunc::EliminarCatCPMatPeligrosoEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatCPMatPeligrosoEmp], {clave});
}

// Same single key as the addition, pCveSubtipoRem.
int Tfunc::EliminarCatCPSubtipoRemEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatCPSubtipoRemEmp], {clave});
}

// Entry 33, the last of the table, so it is the first to run past the end if a descriptor is ever
// dropped.
int Tfunc::EliminarCatCPTipoPermisoEmp(const QString &clave) {
    return Ejecuta(filtros[fEliminarCatCPTipoPermisoEmp], {clave});
}

// The list is empty because the descriptor has no bare name. No unit can be picked out: the
// request covers the units of measure of the login company.
int Tfunc::EliminarUniMedEmp() {
    return Ejecuta(wEliminarUniMedEmp, {});
}

// Spaces at both ends are cut before the call, so " PIEZA " and "PIEZA" are sent as the same name;
// inner spaces stay. A name of spaces only becomes empty and is still sent.
int Tfunc::AltaUnidadesMedEmp(const QString &nomUnidadMed) {
    return Ejecuta(wAltaUnidadesMedEmp, {nomUnidadMed.trimmed()});
}
