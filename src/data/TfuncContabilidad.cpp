// Ledger posting: the movement number, the posting wrapper and its linked
// company twin, the balancing line and the two statements that rewrite lines.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "database/procedures/ContabilidadCuadre.h"
#include "platform/db/Numbering.h"
#include "platform/db/Query.h"

namespace {

// The messages give the ground rules for a line: account, amount and movement number above 0, and
// a movement type that is not empty. As the amount has no sign, pTipoMovimiento is what tells a
// charge from a credit.
const stpw::Wrapper wAltaContabilidad{
    .procedure = "stpAltaContabilidad;1",
    .params = {"pIDEmpresa",      "pNumMovimiento", "pTipoMovimiento",  "pIDCuentaContable",
               "pImporte",        "pIDDocumento",   "pDocumento",       "pIDDocumentoRef",
               "pDocumentoRef",   "pTipoPoliza",    "pNumPoliza",       "pFecha",
               "pEjercicio",      "pMes",           "pIDRFC",           "pDescripcion",
               "pPorcIVA",        "pEsExenta",      "pNumDocumento",    "pNumDocumentoRef",
               "pIDPoliza",       "pIDPolizaDet",   "pIDPolizaDoc",     "pReferencia",
               "pTipoCambio",     "pDocumentoDet",  "pIDDocumentoDet",  "pDocumentoRef2",
               "pIDDocumentoRef2", {"pUsuario", stpw::From::NomUsuario}},
    .codes = {{-400, "El parámetro pIDCuentaContable debe ser mayor a 0 (cero). "},
              {-401, "El parámetro pImporte debe ser mayor a 0 (cero). "},
              {-402, "El parámetro pTipoMovimiento no debe estar vacío. "},
              {-403, "El parámetro pNumMovimiento debe ser mayor a 0 (cero). "},
              {-406, "La cuenta contable no existe en el catálogo de cuentas. "},
              {-404, "No se pudo registrar el movimiento de contabilidad en la BD. "}},
    .defaultText = "Error desconocido. No se registró correctamente el movimiento. ",
    .report = stpw::Report::Always,
};
// Built from the wrapper above, so both take the same list of values. It must stay below
// wAltaContabilidad: constants of one source file are initialised in the order they are written,
// and placed higher it would be built from a wrapper not yet filled.
const stpw::Wrapper wAltaContabilidadEmpresaLigada = wAltaContabilidad.onLinkedCompany();

// pUsuario stands last but one, so the 16th value of GuardarContaIEPS, tipoCambioFactura, goes to
// the 17th parameter. Keep the user out of that method's list.
const stpw::Wrapper wGuardarContaIEPS{
    .procedure = "stpGuardarContaIEPS;1",
    .params = {"pIDFactura", "pNumMovimiento", "pImporteAPag", "pTotalPagar", "pIDDocumentoRef", "pDocumentoRef",
               "pTipoPoliza", "pNumPoliza", "pFecha", "pEjercicio", "pMes", "pIDRFC", "pDescripcion", "pPorcIVA",
               "pEsExenta", {"pUsuario", stpw::From::NomUsuario}, "pTipoCambioFactura"},
    .codes = {{-1001, "No se encontró la factura seleccionada. "},
              {-1002, "No se encontró el tipo de factura. "},
              {-1003, "No se es un tipo de factura válido. "},
              {-1004, "No se localizó la primer cuenta de IEPS. "},
              {-1005, "No se localizó la cuenta de IEPS. "}},
    .defaultText = "Error desconocido. No se registró la contabilidad del ieps. ",
    .report = stpw::Report::BelowOne,
};

// The gap a balancing line may take up: rounding of the other lines, never a
// real difference.
constexpr qint64 ToleranciaCuadre = 50000;  // 5.00

}  // namespace

// Draws the number that the lines of one entry share; call it once for the entry and pass the
// result to each posting.
int Tfunc::SiguienteNumMovimiento() {
    qv::db::Connection &c = Conexion();
    const QString tabla = QStringLiteral("contabilidad"), columna = QStringLiteral("nummovimiento");
    // The route depends on whether the connection already has a transaction open: next() within
    // one, reserve() outside.
    const qint64 n = c.transactionDepth() > 0 ? qv::db::Numbering::next(c, tabla, columna)
                                              : qv::db::Numbering::reserve(c, tabla, columna);
    // Numbering counts in 64 bits while movement numbers are int here, so the sequence has to stay
    // within 2147483647.
    return int(n);
}

namespace {
// A ledger line's call, its arguments in the posting procedures' order
// handed over where they are (no list of them copied a line).
int ejecutaMovimiento(Tfunc &f, const stpw::Wrapper &w, const Tfunc::MovimientoContable &m) {
    // These 29 values follow the wrapper's order, with pUsuario left to the wrapper. The list
    // serves both the own and the linked company, so a field added to the posting procedures is
    // added here once for the two struct overloads.
    return f.Ejecuta(w, {m.idEmpresa,      m.numMovimiento, m.tipoMovimiento, m.idCuentaContable,
                         m.importe,        m.idDocumento,   m.documento,      m.idDocumentoRef,
                         m.documentoRef,   m.tipoPoliza,    m.numPoliza,      m.fecha,
                         m.ejercicio,      m.mes,           m.idRFC,          m.descripcion,
                         m.porcIVA,        m.esExenta,      m.numDocumento,   m.numDocumentoRef,
                         m.idPoliza,       m.idPolizaDet,   m.idPolizaDoc,    m.referencia,
                         m.tipoCambio,     m.documentoDet,  m.idDocumentoDet, m.documentoRef2,
                         m.idDocumentoRef2});
}
}  // namespace

int Tfunc::AltaContabilidad(const MovimientoContable &m) {
    return ejecutaMovimiento(*this, wAltaContabilidad, m);
}

// Differs from AltaContabilidad by the wrapper alone; the line is passed as it is, with idEmpresa
// and the account id unchanged. The caller must already have set those for the linked company.
int Tfunc::AltaContabilidadEmpresaLigada(const MovimientoContable &m) {
    return ejecutaMovimiento(*this, wAltaContabilidadEmpresaLigada, m);
}

// The long form packs its arguments into a MovimientoContable and goes on through the struct
// overload. The braces fill the fields by position, so the struct's field order and this list must
// agree; neighbouring fields of one type could change places without a compiler error.
int Tfunc::AltaContabilidad(int idEmpresa, int numMovimiento, const QString &tipoMovimiento, int idCuentaContable,
                            qv::Currency importe, int idDocumento, const QString &documento, int idDocumentoRef,
                            const QString &documentoRef, const QString &tipoPoliza, int numPoliza,
                            const QDateTime &fecha, int ejercicio, int mes, int idRFC, const QString &descripcion,
                            qv::Currency porcIVA, bool esExenta, const QString &numDocumento,
                            const QString &numDocumentoRef, int idPoliza, int idPolizaDet, int idPolizaDoc,
                            const QString &referencia, qv::Rate tipoCambio, const QString &documentoDet,
                            int idDocumentoDet, const QString &documentoRef2, int idDocumentoRef2) {
    return AltaContabilidad(MovimientoContable{
        idEmpresa,      numMovimiento, tipoMovimiento, idCuentaContable, importe,      idDocumento,     documento,
        idDocumentoRef, documentoRef,  tipoPoliza,     numPoliza,        fecha,        ejercicio,       mes,
        idRFC,          descripcion,   porcIVA,        esExenta,         numDocumento, numDocumentoRef, idPoliza,
        idPolizaDet,    idPolizaDoc,   referencia,     tipoCambio,       documentoDet, idDocumentoDet,  documentoRef2,
        idDocumentoRef2});
}

// Unlike the long form of AltaContabilidad, this one builds no MovimientoContable but lists the 29
// values itself. A change to the posting parameters therefore has to be made here as well as in
// ejecutaMovimiento.
int Tfunc::AltaContabilidadEmpresaLigada(int idEmpresa, int numMovimiento, const QString &tipoMovimiento,
                                         int idCuentaContable, qv::Currency importe, int idDocumento,
                                         const QString &documento, int idDocumentoRef, const QString &documentoRef,
                                         const QString &tipoPoliza, int numPoliza, const QDateTime &fecha,
                                         int ejercicio, int mes, int idRFC, const QString &descripcion,
                                         qv::Currency porcIVA, bool esExenta, const QString &numDocumento,
                                         const QString &numDocumentoRef, int idPoliza, int idPolizaDet,
                                         int idPolizaDoc, const QString &referencia, qv::Rate tipoCambio,
                                         const QString &documentoDet, int idDocumentoDet,
                                         const QString &documentoRef2, int idDocumentoRef2) {
    return Ejecuta(wAltaContabilidadEmpresaLigada,
                   {idEmpresa, numMovimiento, tipoMovimiento, idCuentaContable, importe, idDocumento, documento,
                    idDocumentoRef, documentoRef, tipoPoliza, numPoliza, fecha, ejercicio, mes, idRFC, descripcion,
                    porcIVA, esExenta, numDocumento, numDocumentoRef, idPoliza, idPolizaDet, idPolizaDoc, referencia,
                    tipoCambio, documentoDet, idDocumentoDet, documentoRef2, idDocumentoRef2});
}

int Tfunc::GuardarContaIEPS(int idFactura, int numMovimiento, qv::Currency importeAPag, qv::Currency totalPagar,
                            int idDocumentoRef, const QString &documentoRef, const QString &tipoPoliza, int numPoliza,
                            const QDateTime &fecha, int ejercicio, int mes, int idRFC, const QString &descripcion,
                            qv::Currency porcIVA, bool esExenta, qv::Rate tipoCambioFactura) {
    return Ejecuta(wGuardarContaIEPS, {idFactura, numMovimiento, importeAPag, totalPagar, idDocumentoRef, documentoRef,
                                       tipoPoliza, numPoliza, fecha, ejercicio, mes, idRFC, descripcion, porcIVA,
                                       esExenta, tipoCambioFactura});
}

qv::Currency Tfunc::ImporteLineaCuadre(int numMovimiento, const QString &tipoMovimiento, qv::Currency importe) {
    // Any type other than "Cargo", in whatever case and with blanks around it, is treated as a
    // credit.
    const bool esCargo = tipoMovimiento.trimmed().compare(QLatin1String("Cargo"), Qt::CaseInsensitive) == 0;
    qv::Currency diferencia;
    // The new line is added on its own side and zero on the other, so diferencia already includes
    // it. When the check returns true the amount stands.
    if (ValidaCargosAbonos(numMovimiento, diferencia, esCargo ? importe : qv::Currency(),
                           esCargo ? qv::Currency() : importe, qv::Currency()))
        return importe;
    // The limit itself is outside: 4.9999 has a raw value of 49999 and is absorbed, 5.00 has 50000
    // and is not. The amount then comes back unchanged and the entry keeps its difference in view.
    if (diferencia.abs().raw() >= ToleranciaCuadre) return importe;
    // diferencia = cargos - abonos with this line: a cargo gives up the
    // excess, an abono takes it.
    return esCargo ? importe - diferencia : importe + diferencia;
}

// Suits a movement with one charge and one credit: set to 80.00, both sides still agree. With one
// charge and two credits the same call would make 80.00 against 160.00. The amount is bound as its
// raw integer, 800000 for 80.00.
int Tfunc::ActualizaImporteContabilidad(int numMovimiento, qv::Currency importe) {
    // Every line of the movement takes the amount: its entry is checked
    // when the unit commits, as a posting's.
    return qv::procedures::cambiaContabilidad(
        Conexion(), QStringLiteral("UPDATE contabilidad SET importe = :importe WHERE nummovimiento = :mov"),
        {{"importe", QVariant::fromValue(importe.raw())}, {"mov", numMovimiento}});
}

// Marks the lines of fecha and of all earlier days, not that day alone. Opening balances are left
// out, and so are lines with a null tipopoliza, for which NOT IN is not true in SQL. No amount
// changes, and the statement goes through EjecutaSql rather than cambiaContabilidad.
int Tfunc::MarcaEsquemaAnteriorContabilidad(const QDateTime &fecha) {
    // Before the next day's midnight: the whole day counts, whatever the
    // time of day stored on its lines.
    return EjecutaSql(QStringLiteral("UPDATE contabilidad SET esquemaant = 1 WHERE fecha < :siguiente "
                                     "AND tipopoliza NOT IN ('Saldo Inicial')"),
                      {{"siguiente", fecha.date().addDays(1)}});
}
