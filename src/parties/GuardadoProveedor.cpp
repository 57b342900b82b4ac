/*
 * Checks a new supplier's RFC and writes the supplier. A caller runs RevisaRFC, then
 * RevisaRFCNuevo, then Alta; Mensaje holds the reason for the latest refusal.
 */
#include "parties/GuardadoProveedor.h"

#include "platform/db/Query.h"

GuardadoProveedor::GuardadoProveedor(Tfunc &f, qv::db::Connection &c) : f_(f), c_(c) {}

GuardadoProveedor::~GuardadoProveedor() = default;

bool GuardadoProveedor::RevisaRFC(const QString &tipoPersona, const QString &rfc) {
    Mensaje.clear();
    if (f_.ValidaRFC(tipoPersona, rfc)) return true;
    Mensaje = f_.MensajeError + QStringLiteral("Verifique el RFC del Proveedor.");
    return false;
}

// An RFC may be shared only between suppliers with branches: no holder passes, a new one without
// branches is refused, and so is one whose holder has none.
bool GuardadoProveedor::RevisaRFCNuevo(const QString &rfc, int idEmpresa, int idMoneda, const QString &tipoProveedor,
                                       bool tieneSucursales) {
    Mensaje.clear();
    // Reset first, so a refusal does not leave the answer of an earlier supplier.
    OtroConSucursales = false;
    if (!porRFC_)
        porRFC_ = std::make_unique<qv::db::Query>(
            c_, QStringLiteral("SELECT tienesucursales FROM proveedores WHERE rfc = :r AND idempresa = :e AND "
                               "idmoneda = :m AND tipoproveedor = :t ORDER BY idproveedor"));
    qv::db::Query &q = *porRFC_;
    q.bind(QStringLiteral("r"), rfc)
        .bind(QStringLiteral("e"), idEmpresa)
        .bind(QStringLiteral("m"), idMoneda)
        .bind(QStringLiteral("t"), tipoProveedor);
    q.open();
    const bool hay = !q.eof();
    // When several suppliers hold the RFC, the one with the lowest idproveedor decides.
    const bool conSucursales = hay && q.field(QStringLiteral("tienesucursales")).asInteger() != 0;
    q.close();
    if (!hay) return true;
    if (!tieneSucursales) {
        Mensaje = QStringLiteral("Ya se encuentra un proveedor con el mismo RFC, verifique");
        return false;
    }
    if (!conSucursales) {
        Mensaje = QStringLiteral(
            "El rfc que intenta registrar ya se encuentra asignado a otro proveedor, sin sucursales, verifique");
        return false;
    }
    OtroConSucursales = true;
    return true;
}

// A result above 0 is the new id and leaves Mensaje empty.
int GuardadoProveedor::Alta(const Tfunc::Proveedor &p) {
    const int r = f_.AltaProveedores(p);
    Mensaje = r > 0 ? QString() : f_.MensajeError;
    return r;
}
