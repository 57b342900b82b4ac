// Petty cash and driver settlements, cheque expenses, non-deductible expense
// types, the UUID of a saved receipt line, and the deletions.
#include "data/Tfunc.h"

#include <exception>
#include <functional>

#include "data/DetallesCajaChica.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"
#include "platform/db/StoredProc.h"
#include "platform/db/ValuePack.h"

#include <QByteArray>

namespace {

using stpw::From;

const char *const textoAltaCaja = "Error desconocido. No se registró el reem. de caja chica. ";

// Parameter names of the two registrations of a petty cash, which differ just in who the person
// is. The order is a contract with argumentosCaja: its fourteen values fill the first fourteen
// names by position, and pUsuario takes the session's user name through From::NomUsuario. A name
// added or moved here must be added or moved there as well, or amounts end up in the wrong
// parameter.
std::vector<stpw::Param> parametrosCaja(const char *persona) {
    return {"pIDEmpresa", "pIDSucursal",    "pNumCajaChica", persona, "pFecha",
            "pImporte",   "pImporteDescto", "pSubtotal",     "pIVA",  "pSubtotalAntRet",
            "pRetIVA",    "pRetISR",        "pTotal",        "pIEPS", {"pUsuario", From::NomUsuario}};
}

// Pairs the procedure with its parameter names and a message for each known negative result. The
// numbers have meaning only within one procedure: -222, for instance, is a repeated UUID in
// wAltaGastosDetalle and a failed insert in wAltaGastos, so messages cannot be shared by number
// alone.
const stpw::Wrapper wAltaCajaChica{
    .procedure = "stpAltaCajaChica;1",
    .params = parametrosCaja("pIDProveedor"),
    .codes = {{-224, "Ya se encuentra registrado ese número de reem. De caja chica. "},
              {-225, "No se pudo registrar la caja chica en la tabla [caja chica]. "},
              {-226, "No se pudo registrar la caja chica en la tabla [caja chica registro]. "}},
    .defaultText = textoAltaCaja,
};

// The driver settlement has its own procedure with the same layout as wAltaCajaChica; the fourth
// parameter is the driver instead of the supplier.
const stpw::Wrapper wAltaCajaLiq{
    .procedure = "stpAltaCajaLiq;1",
    .params = parametrosCaja("pIDChofer"),
    .codes = {{-224, "Ya se encuentra registrado ese número de reem. De caja chica. "},
              {-225, "No se pudo registrar la caja chica en la tabla caja chica. "},
              {-226, "No se pudo registrar la caja chica en la tabla caja chica registro. "}},
    .defaultText = textoAltaCaja,
};

// Names for one receipt line, shared by petty cash and cheque expenses. The caller supplies the
// names that differ: the parent document, the line number and the last value. The twenty-five
// values of argumentosComprobante match these names by position, and the user name follows as the
// twenty-sixth.
std::vector<stpw::Param> parametrosComprobante(const char *documento, const char *numero, const char *ultimo) {
    return {documento,
            numero,
            "pDescripcion",
            "pImporte",
            "pImporteDescto",
            "pSubtotal",
            "pPorcentajeIVA",
            "pIVA",
            "pSubtotalAntRet",
            "pTieneRetenciones",
            "pPorcentajeRetIVA",
            "pPorcentajeRetISR",
            "pRetIVA",
            "pRetISR",
            "pTotal",
            "pIDRFC",
            "pIDCuentaContable",
            "pIDCuentaIVA",
            "pIDCuentaRetIVA",
            "pIDCuentaRetISR",
            "pPorcIEPS",
            "pIEPS",
            "pSerie",
            "pUUID",
            ultimo,
            {"pUsuario", From::NomUsuario}};
}

// Used in two ways: AltaCajaChicaDetalle runs it for a single line, and altaCajaChicaDetalles
// takes from it the names and values that go into its packet. A change in its parameters therefore
// also changes what stpAltaCajaChicaDetalles receives.
const stpw::Wrapper wAltaCajaChicaDetalle{
    .procedure = "stpAltaCajaChicaDetalle;1",
    .params = parametrosComprobante("pIDCajaChica", "pNumFacturaCaja", "pEsFactura"),
    .codes = {{-238, "No se pudo registrar el detalle de la caja chica."}},
    .defaultText = "Error desconocido. No se registró el detalle de reem. de caja chica. ",
};

// Registers many lines in one call. pDetalles carries the packed lines; pLinea goes in as 0 and is
// read back as the line that was refused.
const stpw::Wrapper wAltaCajaChicaDetalles{
    .procedure = "stpAltaCajaChicaDetalles;1",
    .params = {"pDetalles", "pLinea"},
    .codes = {{-238, "No se pudo registrar el detalle de la caja chica."},
              {-405, "No se recibieron los detalles de la caja chica. "}},
    .defaultText = "Error desconocido. No se registró el detalle de reem. de caja chica. ",
    .report = stpw::Report::BelowOne,
};

// The last variable parameter is the non-deductible expense type here, where petty cash has
// pEsFactura.
const stpw::Wrapper wAltaGastosDetalle{
    .procedure = "stpAltaGastosDetalle;1",
    .params = parametrosComprobante("pIDGasto", "pNumFacturaGasto", "pIDTipoGastoND"),
    .codes = {{-222, "Ya se encuentra registrada una factura con el mismo UUID. "},
              {-223, "No se pudo insertar el detalle de Gasto. "}},
    .defaultText = "Error desconocido. No se registró el detalle del gasto del cheque. ",
};

// pIEPS comes after pIDCheque in this list, not right after pTotal as in parametrosCaja.
// AltaGastos writes its values out in this same order, so argumentosCaja cannot be reused for it.
const stpw::Wrapper wAltaGastos{
    .procedure = "stpAltaGastos;1",
    .params = {"pIDEmpresa",
               "pIDSucursal",
               "pNumGasto",
               "pFecha",
               "pImporte",
               "pImporteDescto",
               "pSubtotal",
               "pIVA",
               "pSubtotalAntRet",
               "pRetIVA",
               "pRetISR",
               "pTotal",
               "pIDCheque",
               "pIEPS",
               "pTipoDocumento",
               "pIDDocumento",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-1, "No está seleccionado el cheque. "},
              {-221, "Ya se encuentra registrado el gasto de este cheque. "},
              {-222, "No se pudo insertar el registro del gasto del cheque. "}},
    .defaultText = "Error desconocido. No se registró el gasto del cheque. ",
};

// pIDTarjetaCredito carries its own value, 0, so no argument is passed for it. The twelve values
// of AltaCajaChicaRegistro skip that place: the one after idFichaDeposito is idDocumento, which
// fills pIDDocumento.
const stpw::Wrapper wAltaCajaChicaRegistro{
    .procedure = "stpAltaCajaChicaRegistro;1",
    .params = {"pIDCajaChica",
               "pFechaRegistro",
               "pEstadoRegistro",
               "pTipoRegistro",
               "pFormaPago",
               "pCantidadPagada",
               "pSaldoapagar",
               "pSaldoAnterior",
               "pSaldoNuevo",
               "pIDCheque",
               "pIDFichaDeposito",
               {"pIDTarjetaCredito", QVariant(0)},
               "pIDDocumento",
               {"pUsuario", From::NomUsuario}},
    .codes = {{-226, "No se pudo insertar el registro de pago del documento. "},
              {-236, "La cantidad pagada es mayor al saldo del documento. "},
              {-237, "El documento ya se encuentra saldado. "}},
    .defaultText = "Error desconocido. No se insertó el registró del docuemnto. ",
};

// Shared by wModCajaChica and wEliminarCajaChicaDet, whose procedures both use -35, -36 and -37
// for these accounting failures.
const char *const sinSubcuentaCajas = "No se encontró la subcuenta de Cajas chicas. ";
const char *const sinMovimientoCajas = "No se encontró el movimiento de Contabilidad de cajas chicas. ";
const char *const sinNumeroCajas = "No se encontró el número de movimiento de Contabilidad de cajas chicas. ";

const stpw::Wrapper wModCajaChica{
    .procedure = "stpModCajaChica;1",
    .params = {"pIDCajaChica", "pCambio", "pNumCaja", "pFecha", "pTotalCaja"},
    .codes = {{-31, "Debe seleccionar un número de caja chica. "},
              {-32, "Ya existe ese número de caja en el mes. "},
              {-33, "Debe seleccionar una fecha válida. "},
              {-34, "La fecha no es válida, ya que existen pagos con fecha anterior a la seleccionada. "},
              {-35, sinSubcuentaCajas},
              {-36, sinMovimientoCajas},
              {-37, sinNumeroCajas},
              {-38, "El total de la caja no coincide con el detalle, verifique. "}},
    .defaultText = "Hubo errores en el registro de la caja chica. ",
};

const stpw::Wrapper wAltaTipoGastoND{
    .procedure = "stpAltaTipoGastoND;1",
    .params = {"pTipoGastoND", {"pUsuario", From::NomUsuario}},
    .codes = {{-360, "Debe indicar el nombre del tipo de gasto no deducible. "},
              {-361, "Ya existe ese tipo de gasto no deducible. "},
              {-362, "No se pudo obtener el número del tipo de gasto no deducible. "},
              {-363, "No se pudo registrar el tipo de gasto no deducible. "}},
    .defaultText = "Error desconocido. No se registró el tipo de gasto no deducible. ",
};

const char *const conCheques = "No se pudo eliminar la caja chica debido a que hay cheques relacionados a ella. ";
const char *const errorEliminar = "Error al eliminar la caja chica. ";
const char *const textoEliminar = "Error desconocido. No se eliminó la caja chica. ";

// The component is given as a function, so stp is read when the call is made. This constant is
// built at program start, and a reference taken at that moment would depend on stp already being
// set.
const stpw::Wrapper wEliminarCajaChica{
    .procedure = "stpEliminarCajaChicaError;1",
    .params = {"pIDCajaChica"},
    .codes = {{-239, conCheques}, {-240, errorEliminar}},
    .defaultText = textoEliminar,
    .component = []() -> qv::db::StoredProc & { return stp->EliminarCajaChica; },
};

// Deleting one line can fail for the accounting reasons of wModCajaChica as well as for those of
// deleting the whole petty cash, hence the two groups of codes.
const stpw::Wrapper wEliminarCajaChicaDet{
    .procedure = "stpEliminarCajaChicaDet;1",
    .params = {"pIDCajaChica", "pIDCajaChicaDet"},
    .codes = {{-35, sinSubcuentaCajas},
              {-36, sinMovimientoCajas},
              {-37, sinNumeroCajas},
              {-239, conCheques},
              {-240, errorEliminar}},
    .defaultText = textoEliminar,
};

// Lays out the values in the order of parametrosCaja. idPersona is a supplier or a driver
// depending on the wrapper it is used with; nothing here checks which, so the caller must pair
// them correctly.
std::vector<stpw::Arg> argumentosCaja(int idEmpresa, int idSucursal, int numero, int idPersona, const QDateTime &fecha,
                                      const Tfunc::ImportesCaja &i) {
    return {idEmpresa,  idSucursal, numero,           idPersona, fecha,    i.importe, i.importeDescto,
            i.subtotal, i.iva,      i.subtotalAntRet, i.retIVA,  i.retISR, i.total,   i.ieps};
}

// Lays out a receipt in the order of parametrosComprobante. ultimo is passed separately because it
// depends on the destination: c.esFactura for petty cash, c.idTipoGastoND for a cheque expense.
std::vector<stpw::Arg> argumentosComprobante(const Tfunc::ComprobanteGasto &c, stpw::Arg ultimo) {
    return {c.idDocumento,
            c.numFactura,
            c.descripcion,
            c.importe,
            c.importeDescto,
            c.subtotal,
            c.porcentajeIVA,
            c.iva,
            c.subtotalAntRet,
            c.tieneRetenciones,
            c.porcentajeRetIVA,
            c.porcentajeRetISR,
            c.retIVA,
            c.retISR,
            c.total,
            c.idRFC,
            c.idCuentaContable,
            c.idCuentaIVA,
            c.idCuentaRetIVA,
            c.idCuentaRetISR,
            c.porcIEPS,
            c.ieps,
            c.serie,
            c.uuid,
            ultimo};
}

}  // namespace

int Tfunc::AltaCajaChica(int idEmpresa, int idSucursal, int numCajaChica, int idProveedor, const QDateTime &fecha,
                         const ImportesCaja &importes) {
    return Ejecuta(wAltaCajaChica, argumentosCaja(idEmpresa, idSucursal, numCajaChica, idProveedor, fecha, importes));
}

int Tfunc::AltaCajaLiq(int idEmpresa, int idSucursal, int numCajaChica, int idChofer, const QDateTime &fecha,
                       const ImportesCaja &importes) {
    return Ejecuta(wAltaCajaLiq, argumentosCaja(idEmpresa, idSucursal, numCajaChica, idChofer, fecha, importes));
}

int Tfunc::AltaCajaChicaDetalle(const ComprobanteGasto &c) {
    return Ejecuta(wAltaCajaChicaDetalle, argumentosComprobante(c, c.esFactura));
}

namespace qv::data {

// Registers all lines with one procedure call and returns its result; below 1 means failure. The
// lines are first converted and checked one after another, so an incomplete line ends the function
// before anything is sent. On success ids holds the identifiers in the order the procedure
// returned them. lineaRechazada may be null; otherwise it gets the refused line counted from 1, or
// 0.
int altaCajaChicaDetalles(const std::vector<Tfunc::ComprobanteGasto> &lineas, std::vector<int> &ids,
                          int *lineaRechazada) {
    ids.clear();
    if (lineaRechazada) *lineaRechazada = 0;
    // Every line is a call of the same procedure: the names go once, first,
    // and each line as its values in their order.
    const LlamadasEmpacadas llamadas(wAltaCajaChicaDetalle);
    qv::db::PackWriter datos;
    // The packet is read back in the order it is written: number of lines, names, then one list of
    // values per line. The count goes ahead of the lines, so the loop below must write exactly one
    // list for each.
    datos.count(quint32(lineas.size()));
    datos.strings(llamadas.nombres());
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        QString vacios;
        // valores fills vacios with a message when the line cannot be sent as it is. The message
        // then becomes MensajeError, as this line does not reach Ejecuta.
        const QVariantList v = llamadas.valores(argumentosComprobante(lineas[i], lineas[i].esFactura), vacios);
        if (!vacios.isEmpty()) {
            func->MensajeError = vacios;
            // The index starts at 0 and the reported line at 1: a problem in the second of three
            // lines has i = 1 and is reported as 2.
            if (lineaRechazada) *lineaRechazada = int(i + 1);
            // This -5 is produced here, not by the procedure, and the packet built so far is
            // simply discarded.
            return -5;
        }
        datos.list(v);
    }
    // The argument is created with a 0 that is replaced at once by the packed bytes; the 0 itself
    // is not sent.
    stpw::Arg paquete(0);
    paquete.value = datos.bytes();
    int rechazada = 0;
    // The function passed to Ejecuta reads the answer from the procedure object: first the output
    // parameter, then the returned rows, one identifier per row. If it is not run, rechazada stays
    // 0 and ids stays empty.
    const int r = func->Ejecuta(wAltaCajaChicaDetalles, {paquete, 0}, [&](qv::db::StoredProc &sp) {
        rechazada = int(sp.output(QStringLiteral("pLinea")).asInt64());
        for (sp.rows().first(); !sp.eof(); sp.next())
            ids.push_back(int(sp.field(QStringLiteral("idcajachicadetalle")).asInt64()));
    });
    // Identifiers gathered before a failure was known are dropped, so that the caller cannot use
    // them as if the lines had been registered.
    if (r < 1) ids.clear();
    // After a success this is forced to 0, whatever pLinea came back with. After a failure, 0
    // means that the procedure named no particular line.
    if (lineaRechazada) *lineaRechazada = r < 1 ? rechazada : 0;
    return r;
}

}  // namespace qv::data

int Tfunc::AltaGastosDetalle(const ComprobanteGasto &c) {
    return Ejecuta(wAltaGastosDetalle, argumentosComprobante(c, c.idTipoGastoND));
}

int Tfunc::AltaGastos(int idEmpresa, int idSucursal, int numGasto, const QDateTime &fecha, const ImportesCaja &i,
                      int idCheque, const QString &tipoDocumento, int idDocumento) {
    // The amounts are written out by hand because ieps goes between the cheque and the document
    // type, as wAltaGastos requires.
    return Ejecuta(wAltaGastos,
                   {idEmpresa, idSucursal, numGasto, fecha, i.importe, i.importeDescto, i.subtotal, i.iva,
                    i.subtotalAntRet, i.retIVA, i.retISR, i.total, idCheque, i.ieps, tipoDocumento, idDocumento});
}

int Tfunc::AltaCajaChicaRegistro(int idCajaChica, const QDateTime &fechaRegistro, const QString &estadoRegistro,
                                 const QString &tipoRegistro, const QString &formaPago, qv::Currency cantidadPagada,
                                 qv::Currency saldoaPagar, qv::Currency saldoAnterior, qv::Currency saldoNuevo,
                                 int idCheque, int idFichaDeposito, int idDocumento) {
    // The balances are sent as the caller computed them; nothing is calculated here. The procedure
    // can still refuse the payment, with -236 when it exceeds the balance and -237 when the
    // document is already settled.
    return Ejecuta(wAltaCajaChicaRegistro,
                   {idCajaChica, fechaRegistro, estadoRegistro, tipoRegistro, formaPago, cantidadPagada, saldoaPagar,
                    saldoAnterior, saldoNuevo, idCheque, idFichaDeposito, idDocumento});
}

int Tfunc::ModCajaChica(int idCajaChica, const QString &cambio, int numCaja, const QDateTime &fecha,
                        qv::Currency totalCaja) {
    return Ejecuta(wModCajaChica, {idCajaChica, cambio, numCaja, fecha, totalCaja});
}

int Tfunc::AltaTipoGastoND(const QString &tipoGastoND) {
    return Ejecuta(wAltaTipoGastoND, {tipoGastoND});
}

// The UUID goes in as a bound value, so any quote in it is stored as typed.
namespace {

// A folio write refused by the database (a UUID another line holds) is said,
// not thrown at the window that attaches folios in bulk.
// A line that is no longer there (another user removed it) keeps no folio.
bool guardaFolio(Tfunc &f, const QString &uuid, const std::function<int()> &escribe) {
    try {
        // escribe returns the number of lines updated. Zero is no database error, so it needs its
        // own message; otherwise a folio that was written nowhere would pass for saved.
        if (escribe() > 0) return true;
        f.MensajeError = QStringLiteral("No se encontró la línea del folio fiscal ") + uuid + QStringLiteral(". ");
        return false;
    } catch (const std::exception &) {
        // Both failures put the UUID in the message, so that in a bulk run the user can tell which
        // folio was left out.
        f.MensajeError = QStringLiteral("No se pudo guardar el folio fiscal ") + uuid + QStringLiteral(". ");
        return false;
    }
}

}  // namespace

// The condition asks for the expense and the line together: a line id that belongs to another
// expense updates nothing and is reported as not found.
bool Tfunc::ActualizaUUIDGastoDetalle(int idGasto, int idGastoDetalle, const QString &uuid) {
    return guardaFolio(*this, uuid, [&] {
        return EjecutaSql(
            QStringLiteral("UPDATE \"gastos detalles\" SET uuid = :uuid WHERE idgasto = :g AND idgastodetalle = :d"),
            {{"uuid", uuid}, {"g", idGasto}, {"d", idGastoDetalle}});
    });
}

bool Tfunc::ActualizaUUIDCajaChicaDetalle(int idCajaChica, int idCajaChicaDetalle, const QString &uuid) {
    // The function captures by reference, which holds because guardaFolio runs it before returning
    // and does not keep it.
    return guardaFolio(*this, uuid, [&] {
        return EjecutaSql(QStringLiteral("UPDATE \"caja chica detalles\" SET uuid = :uuid WHERE idcajachica = :c "
                                         "AND idcajachicadetalle = :d"),
                          {{"uuid", uuid}, {"c", idCajaChica}, {"d", idCajaChicaDetalle}});
    });
}

int Tfunc::EliminarCajaChica(int idCajaChica) {
    return Ejecuta(wEliminarCajaChica, {idCajaChica});
}

// Needs the petty cash as well as the line, since the procedure receives both; the whole petty
// cash is deleted with EliminarCajaChica.
int Tfunc::EliminarCajaChicaDet(int idCajaChica, int idCajaChicaDet) {
    return Ejecuta(wEliminarCajaChicaDet, {idCajaChica, idCajaChicaDet});
}
