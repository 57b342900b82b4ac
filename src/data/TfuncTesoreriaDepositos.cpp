// Money that enters a bank account: deposits, deposit vouchers and their
// lines, the three deletions that roll the paid documents back, the
// exchange-rate adjustment, the total and save-step updates.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/Tstp.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/db/ValuePack.h"


namespace {

using stpw::From;

// Each Wrapper describes one stored procedure, and the methods below hand it to Ejecuta with a
// list of values. Those values are matched by position, so the order of .params and the order of
// the values in the calling method must change together.
const stpw::Wrapper wAltaDepositos{
    .procedure = "stpAltaDepositos;1",
    .params = {"pNumDeposito", "pIDEmpresa", "pIDSucursal", "pIDBancoCuenta", "pEjercicio", "pMes"},
    .report = stpw::Report::Nothing,
};
// Derived from the wrapper above, which has to stay defined first: namespace-scope objects in one
// source file are initialised in the order they are written. The same holds for the other
// onLinkedCompany() copies.
const stpw::Wrapper wAltaDepositosEmpresaLigada = wAltaDepositos.onLinkedCompany();

// A parameter paired with From::NomUsuario has no value in the caller's list.
// AltaDepositosDetalles therefore passes two values for these three parameters.
const stpw::Wrapper wAltaDepositosDetalles{
    .procedure = "stpAltaDepositosDetalles;1",
    .params = {"pIDDeposito", "pIDFicha", {"pUsuario", From::NomUsuario}},
    .report = stpw::Report::Nothing,
};

// Shared by the voucher and voucher-line wrappers, so a changed text shows up in both operations.
const stpw::Code codigosFicha[] = {
    {-157, "Ya se encuentra ese número de ficha registrado en el depósito. "},
    {-158, "No se encuentra la ficha seleccionada. "},
    {-159, "La cantidad pagada debe ser mayor a 0 (cero). "},
};

// Here pUsuario is an ordinary parameter that the caller supplies in its place, unlike the
// wrappers that mark it with From::NomUsuario.
const stpw::Wrapper wAltaFichas{
    .procedure = "stpAltaFichas;1",
    .params = {"pIDDeposito", "pIDEmpresa", "pIDSucursal", "pNumFicha", "pFecha", "pTotalFicha", "pTipoCambio",
               "pUsuario", "pComisionGrav", "pComisionExe", "pIVA"},
    .codes = {std::begin(codigosFicha), std::end(codigosFicha)},
    .defaultText = "Error desconocido. No se registró el detalle de la ficha. ",
};
const stpw::Wrapper wAltaFichasEmpresaLigada = wAltaFichas.onLinkedCompany();

// pUsuario stands between pDescripcion and pIDBancoSATOrig and is filled from From::NomUsuario.
// The 32 parameters therefore take 31 values, which valoresFichaDetalle lists without a user.
const stpw::Wrapper wAltaFichasDetalles{
    .procedure = "stpAltaFichasDetalles;1",
    .params = {"pIDFicha",
               "pIDFactura",
               "pIDFacturaRegistro",
               "pIDRemision",
               "pIDRemisionRegistro",
               "pIDRecibo",
               "pIDReciboRegistro",
               "pIDAnticipo",
               "pIDPrestamo",
               "pIDDeudorDiv",
               "pIDDeudorDivRegistro",
               "pIDAcreedorDiv",
               "pIDComision",
               "pIDCuentaContable",
               "pCantidadPagada",
               "pFormaPago",
               "pNumCobro",
               "pIDCobranza",
               "pIDBanco",
               "pIDCheque",
               "pIDTarjetaCredito",
               "pDescripcion",
               {"pUsuario", From::NomUsuario},
               "pIDBancoSATOrig",
               "pNumCtaOrig",
               "pRFC",
               "pComisionGrav",
               "pComisionExe",
               "pIVAComision",
               "pRestar",
               "pIDNota",
               "pIDNotaRegistro"},
    .codes = {std::begin(codigosFicha), std::end(codigosFicha)},
    .defaultText = "Error desconocido. No se registró el detalle de la ficha. ",
};
const stpw::Wrapper wAltaFichasDetallesEmpresaLigada = wAltaFichasDetalles.onLinkedCompany();

// pCobros carries the whole package of collections. pCobro is sent as 0 and read back afterwards
// as the number of the collection the procedure stopped at. The table joins invoice codes with
// voucher-line codes because one call does both kinds of work for each collection.
const stpw::Wrapper wAltaCobrosFacturas{
    .procedure = "stpAltaCobrosFacturas;1",
    .params = {"pCobros", "pCobro"},
    .codes = {{-132, "La factura ya está saldada. "},
              {-131, "La cantidad pagada es mayor al saldo de la factura. "},
              {-133, "Error desconocido. No se insertó el registro a la factura. "},
              {-134, "La factura tiene su cancelación en curso ante el SAT: no se le registran pagos ni cobros. "},
              {-156, "Error desconocido. No se registró el detalle de la ficha. "},
              {-158, "No se encuentra la ficha seleccionada. "},
              {-159, "La cantidad pagada debe ser mayor a 0 (cero). "}},
    .defaultText = "Error desconocido. No se registró el detalle de la ficha. ",
    .report = stpw::Report::BelowOne,
};

// The deletion table of a voucher and of a voucher line.
const stpw::Code codigosEliminarFicha[] = {
    {-801, "No se encontraron facturas abonadas con esta ficha. "},
    {-802, "No se pudo determinar el idfacturaregistro inmediato anterior al de la ficha a eliminar. "},
    {-803, "No se pudo actualizar la factura en [facturas], con el nuevo idfacturaregistro inmediato anterior. "},
    {-804, "Hubo errores al eliminar los registros de la ficha. "},
    {-833, "Hubo errores al eliminar los registros de la ficha. "},
    {-805, "No se puede eliminar esta ficha, ya que hay otra ficha asignada a esta factura, con una fecha posterior. "},
    {-834, "No se puede eliminar esta ficha, ya que hay otra ficha asignada a esta factura, con una fecha posterior. "},
    {-806,
     "No se puede eliminar esta ficha, ya que el idfacturaregistro actual no es el que le corresponde a la "
     "ficha, si no es uno posterior. "},
    {-835,
     "No se puede eliminar esta ficha, ya que el idfacturaregistro actual no es el que le corresponde a la "
     "ficha, si no es uno posterior. "},
    {-807, "No se puede eliminar la ficha, ya que algunas facturas tienen una ficha posterior asignada. "},
    {-836, "No se puede eliminar la ficha, ya que algunas facturas tienen una ficha posterior asignada. "},
    {-830, "No se pudo determinar el idreciboregistro inmediato anterior al de la ficha a eliminar. "},
    {-831, "No se pudo actualizar el recibo en [recibos], con el nuevo idreciboregistro inmediato anterior. "},
    {-832, "No se puede eliminar la ficha, ya que algunos recibos tienen una ficha posterior asignada. "},
    {-837, "No se pudo determinar el idnoteremisionregistro inmediato anterior al de la ficha a eliminar. "},
    {-838,
     "No se pudo actualizar la remision en [notas remision], con el nuevo idnotaremisionregistro inmediato "
     "anterior. "},
    {-839, "No se pueden eliminar las fichas, ya que algunos recibos tienen una ficha posterior asignada. "},
    {-840, "No se pudo determinar el idanticipoclieregistro inmediato anterior al de la ficha a eliminar. "},
    {-841,
     "No se pudo actualizar el anticipo en [anticipo clientes], con el nuevo idanticipoclieregistro inmediato "
     "anterior. "},
    {-842, "No se puede eliminar la ficha, ya que algunos anticipos tienen una ficha posterior asignada. "},
    {-843, "No se pudo determinar el idprestamoregistro inmediato anterior al de la ficha a eliminar. "},
    {-844, "No se pudo actualizar el prestamo en [prestamos], con el nuevo idprestamoregistro inmediato anterior. "},
    {-845, "No se puede eliminar la ficha, ya que algunos prestamos tienen una ficha posterior asignada. "},
    {-846, "No se pudo determinar el idremisionregistro inmediato anterior al de la ficha a eliminar. "},
    {-847, "No se pudo actualizar la remision en [remisiones], con el nuevo idremisionregistro inmediato anterior. "},
    {-848, "No se pueden eliminar las fichas, ya que algunas remisiones tienen una ficha posterior asignada. "},
};

// Builds the voucher's table as a copy of the shared one plus -256. The shared array stays as it
// is, so wEliminarFichaDetalle, which also reads it, does not get the loan text. The array must be
// defined above the wrappers that use it while they are being initialised.
std::vector<stpw::Code> conPrestamo() {
    std::vector<stpw::Code> c(std::begin(codigosEliminarFicha), std::end(codigosEliminarFicha));
    // Appended at the end, so the position of the shared entries does not change.
    c.push_back({-256, "No pudo eliminar la ficha porque tiene cheques relacionados a ese préstamo. "});
    return c;
}

// The component is given as a function because stp is a pointer set at run time. The lambda reads
// it when called, not while this constant is being initialised, and its explicit reference return
// type hands back the object itself and not a copy.
const stpw::Wrapper wEliminarFicha{
    .procedure = "stpEliminarFichaError;1",
    .params = {"pIDFicha", {"pUsuario", From::NomUsuario}},
    .codes = conPrestamo(),
    .defaultText = "Error desconocido. No se eliminó la ficha. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarFicha; },
};

// Written out in full instead of being derived from wEliminarFicha, because its codes differ: -801
// means a payment complement here, but no paid invoices in the shared table. Deriving it with
// onLinkedCompany() would bring in the wrong text for that code.
const stpw::Wrapper wEliminarFichaEmpresaLigada{
    .procedure = "stpEliminarFichaError;1",
    .params = {"pIDFicha", {"pUsuario", From::NomUsuario}},
    .codes = {{-801, "No se puede eliminar una ficha cuando hay un complemento de pago. "},
              {-804, "Hubo errores al eliminar los registros de la ficha. "},
              {-809, "Error al modificar el ajuste TC. "}},
    .defaultText = "Error desconocido. No se eliminó la ficha. ",
    .carrier = stpw::Carrier::LinkedCompany,
};

// Takes the shared table without the -256 entry that conPrestamo adds for whole vouchers.
const stpw::Wrapper wEliminarFichaDetalle{
    .procedure = "stpEliminarFichaDetalle;1",
    .params = {"pIDFicha", "pIDFichaDetalle"},
    .codes = {std::begin(codigosEliminarFicha), std::end(codigosEliminarFicha)},
    .defaultText = "Error desconocido. No se eliminó la ficha. ",
    .component = []() -> qv::db::StoredProc & { return stp->EliminarFichaDet; },
};

// The texts of -809 and -810 differ only in the blank before the full stop, which is what tells
// the two codes apart in a message.
const stpw::Wrapper wModAjusteFichaCH{
    .procedure = "stpModAjusteFichaCH;1",
    .params = {"pIDFicha", "pIDCheque"},
    .codes = {{-809, "Error al modificar el ajuste TC. "}, {-810, "Error al modificar el ajuste TC . "}},
    .defaultText = "Error desconocido. Error al modificar el ajuste. ",
};

}  // namespace

// The six values follow the order of wAltaDepositos.params. The linked-company method repeats the
// same list, so a new parameter has to be added to both.
int Tfunc::AltaDepositos(int numDeposito, int idEmpresa, int idSucursal, int idBancoCuenta, int ejercicio, int mes) {
    return Ejecuta(wAltaDepositos, {numDeposito, idEmpresa, idSucursal, idBancoCuenta, ejercicio, mes});
}

int Tfunc::AltaDepositosEmpresaLigada(int numDeposito, int idEmpresa, int idSucursal, int idBancoCuenta, int ejercicio,
                                      int mes) {
    return Ejecuta(wAltaDepositosEmpresaLigada, {numDeposito, idEmpresa, idSucursal, idBancoCuenta, ejercicio, mes});
}

int Tfunc::AltaDepositosDetalles(int idDeposito, int idFicha) {
    return Ejecuta(wAltaDepositosDetalles, {idDeposito, idFicha});
}

// Eleven values in the order of wAltaFichas.params, with usuario eighth, between the exchange rate
// and the commissions. Neighbouring integers or amounts swapped by mistake would still compile.
int Tfunc::AltaFichas(int idDeposito, int idEmpresa, int idSucursal, int numFicha, const QDateTime &fecha,
                      qv::Currency totalFicha, qv::Rate tipoCambio, const QString &usuario, qv::Currency comisionGrav,
                      qv::Currency comisionExe, qv::Currency iva) {
    return Ejecuta(wAltaFichas, {idDeposito, idEmpresa, idSucursal, numFicha, fecha, totalFicha, tipoCambio, usuario,
                                 comisionGrav, comisionExe, iva});
}

int Tfunc::AltaFichasEmpresaLigada(int idDeposito, int idEmpresa, int idSucursal, int numFicha, const QDateTime &fecha,
                                   qv::Currency totalFicha, qv::Rate tipoCambio, const QString &usuario,
                                   qv::Currency comisionGrav, qv::Currency comisionExe, qv::Currency iva) {
    return Ejecuta(wAltaFichasEmpresaLigada, {idDeposito, idEmpresa, idSucursal, numFicha, fecha, totalFicha,
                                              tipoCambio, usuario, comisionGrav, comisionExe, iva});
}

// The line of a deposit slip, in the order both procedures declare it.
static std::vector<stpw::Arg> valoresFichaDetalle(const Tfunc::FichaDetalle &d) {
    // Position decides which parameter a value reaches. A field added to FichaDetalle has to go in
    // here at the same place as in wAltaFichasDetalles.params, leaving out pUsuario: descripcion
    // is followed directly by idBancoSATOrig. The single, linked-company and packed calls all take
    // their line from this list.
    return {d.idFicha,
            d.idFactura,
            d.idFacturaRegistro,
            d.idRemision,
            d.idRemisionRegistro,
            d.idRecibo,
            d.idReciboRegistro,
            d.idAnticipo,
            d.idPrestamo,
            d.idDeudorDiv,
            d.idDeudorDivRegistro,
            d.idAcreedorDiv,
            d.idComision,
            d.idCuentaContable,
            d.cantidadPagada,
            d.formaPago,
            d.numCobro,
            d.idCobranza,
            d.idBanco,
            d.idCheque,
            d.idTarjetaCredito,
            d.descripcion,
            d.idBancoSATOrig,
            d.numCtaOrig,
            d.rfc,
            d.comisionGrav,
            d.comisionExe,
            d.ivaComision,
            d.restar,
            d.idNota,
            d.idNotaRegistro};
}

int Tfunc::AltaFichasDetalles(const FichaDetalle &d) {
    return Ejecuta(wAltaFichasDetalles, valoresFichaDetalle(d));
}

// Sends many register-and-line pairs to a procedure in one call. Success is a result of 1 or more,
// with one pair in ids for each row returned. On failure ids is empty and rechazado, when given,
// holds the number read from the output named by salida. Both refusals made here return -5 with
// MensajeError set, before the procedure is called.
int Tfunc::EjecutaRegistrosYLineas(const stpw::Wrapper &w, const std::vector<ValoresRegistroYLinea> &valores,
                                   const QString &vacios, const QString &salida, const QString &clave,
                                   std::vector<std::pair<int, int>> &ids, int *rechazado) {
    // Both outputs are reset before any return, so a refused call cannot leave the caller with ids
    // from an earlier one. After a refusal made here, rechazado is 0, meaning that no particular
    // entry was singled out.
    ids.clear();
    if (rechazado) *rechazado = 0;
    // The caller collects its complaints about the values in vacios. Any text there stops the
    // whole batch, not just the entry it came from.
    if (!vacios.isEmpty()) {
        MensajeError = vacios;
        return -5;
    }
    // The procedure's packing: a count, the parameter names of the register
    // row's call and of the line's call (every invoice's calls name the
    // same ones), then per invoice the values of both calls in that order.
    QByteArray datos;
    {
        // The first entry supplies the names for all of them. An empty batch gives two empty name
        // lists and a count of 0, and is still sent.
        const QStringList delRegistro = valores.empty() ? QStringList() : valores.front().first.nombres,
                          deLaLinea = valores.empty() ? QStringList() : valores.front().second.nombres;
        // Values are packed without their names, so every entry must have as many values as there
        // are names, under the same names in the same order. Lists that share their data through
        // Qt's implicit sharing pass on the pointer test; the full comparison runs only for
        // separate copies.
        const auto mismos = [](const ValoresEnOrden &v, const QStringList &nombres) {
            return v.valores.size() == nombres.size() &&
                   (v.nombres.constData() == nombres.constData() || v.nombres == nombres);
        };
        // The reader depends on this write order. For two invoices the package holds: 2, register
        // names, line names, register values 1, line values 1, register values 2, line values 2.
        qv::db::PackWriter out;
        out.count(quint32(valores.size()));
        out.strings(delRegistro);
        out.strings(deLaLinea);
        for (const ValoresRegistroYLinea &v : valores) {
            // Checked before the entry is written. Returning here drops the half-built package,
            // since out is local and nothing has been sent yet.
            if (!mismos(v.first, delRegistro) || !mismos(v.second, deLaLinea)) {
                MensajeError = QStringLiteral("Las llamadas empacadas no nombran los mismos parámetros.");
                return -5;
            }
            out.list(v.first.valores);
            out.list(v.second.valores);
        }
        datos = out.bytes();
    }
    // The argument is created from an integer and its value is then replaced with the packed
    // bytes.
    stpw::Arg paquete(0);
    paquete.value = datos;
    int numero = 0;
    // The 0 fills pCobro, the second parameter. The callback collects the output number and the
    // rows into variables of this method, because the StoredProc is only reachable through its
    // argument.
    const int r = Ejecuta(w, {paquete, 0}, [&](qv::db::StoredProc &sp) {
        numero = int(sp.output(salida).asInt64());
        // One pair per row, in the order the procedure returns them: first the invoice register's
        // id, then the id in the column named by clave.
        for (sp.rows().first(); !sp.eof(); sp.next())
            ids.emplace_back(sp.field(QStringLiteral("idfacturaregistro")).asInteger(), sp.field(clave).asInteger());
    });
    // The callback may have added rows although the result is a failure. They are dropped so that
    // ids is filled only when r is at least 1.
    if (r < 1) ids.clear();
    // On success the output number is not passed on: the caller sees 0.
    if (rechazado) *rechazado = r < 1 ? numero : 0;
    return r;
}

// Registers several invoice collections with one procedure call. Each ids pair is
// (idfacturaregistro, idfichadetalle), and cobroRechazado may be null.
int Tfunc::AltaCobrosFacturas(const std::vector<CobroFactura> &cobros, std::vector<std::pair<int, int>> &ids,
                              int *cobroRechazado) {
    std::vector<ValoresRegistroYLinea> valores;
    QString vacios;
    for (const CobroFactura &c : cobros) {
        // Fresh texts for each collection, joined into vacios afterwards. The loop does not stop
        // at the first complaint, so the user gets those of all the collections together.
        QString delRegistro, deLaLinea;
        // The line is prepared with wAltaFichasDetalles, so a packed line has the same parameters
        // as one registered through AltaFichasDetalles. The register must come first in the pair,
        // because EjecutaRegistrosYLineas packs first and then second.
        valores.emplace_back(ValoresFacturaRegistro(c.registro, delRegistro),
                             ValoresLlamadaEnOrden(wAltaFichasDetalles, valoresFichaDetalle(c.detalle), deLaLinea));
        vacios += delRegistro + deLaLinea;
    }
    return EjecutaRegistrosYLineas(wAltaCobrosFacturas, valores, vacios, QStringLiteral("pCobro"),
                                   QStringLiteral("idfichadetalle"), ids, cobroRechazado);
}

int Tfunc::AltaFichasDetallesEmpresaLigada(const FichaDetalle &d) {
    return Ejecuta(wAltaFichasDetallesEmpresaLigada, valoresFichaDetalle(d));
}

// Deletes a whole voucher; EliminarFichaDetalle takes off a single line and needs the ids of both
// the voucher and the line.
int Tfunc::EliminarFicha(int idFicha) {
    return Ejecuta(wEliminarFicha, {idFicha});
}

int Tfunc::EliminarFichaEmpresaLigada(int idFicha) {
    return Ejecuta(wEliminarFichaEmpresaLigada, {idFicha});
}

int Tfunc::EliminarFichaDetalle(int idFicha, int idFichaDetalle) {
    return Ejecuta(wEliminarFichaDetalle, {idFicha, idFichaDetalle});
}

int Tfunc::ModAjusteFichaCH(int idFicha, int idCheque) {
    return Ejecuta(wModAjusteFichaCH, {idFicha, idCheque});
}

// Returns false without writing anything when the lines do not add up to exactly importe, so the
// lines have to be saved before this is called.
bool Tfunc::ActualizaTotalFicha(int idFicha, qv::Currency importe) {
    // The voucher's lines, those marked to subtract taken off, must make the new total.
    if (CantidadPagadaFicha(idFicha) != importe) return false;
    // The voucher's monthly report moves by what the voucher's total moves,
    // in one unit with it.
    qv::db::Transaction unidad(Conexion());
    // This must run before the voucher's own update, because the subquery reads the old
    // totalficha. With a deposit of 1000 and a voucher going from 300 to 350, it gives 1000 + 350
    // - 300 = 1050; in the other order the difference would be 0. COALESCE counts a null old total
    // as 0. A voucher in no deposit matches no row here, and the method goes on.
    EjecutaSql(QStringLiteral("UPDATE depositos SET totaldeposito = totaldeposito + :total - COALESCE((SELECT "
                              "totalficha FROM \"fichas deposito\" WHERE idficha = :id), 0) WHERE iddeposito IN "
                              "(SELECT iddeposito FROM \"depositos detalles\" WHERE idficha = :id)"),
               {{"total", importe}, {"id", idFicha}});
    // No voucher row updated means false, and the return comes before commit(), so the deposit's
    // change above is not committed either.
    if (EjecutaSql(QStringLiteral("UPDATE \"fichas deposito\" SET totalficha = :total WHERE idficha = :id"),
                   {{"total", importe}, {"id", idFicha}}) <= 0)
        return false;
    unidad.commit();
    return true;
}

// Stores the save step reached in numlog and returns what EjecutaSql gives. The quotes in the SQL
// are needed because the table name contains a blank.
int Tfunc::ActualizaNumLogFicha(int idFicha, int paso) {
    return EjecutaSql(QStringLiteral("UPDATE \"fichas deposito\" SET numlog = :paso WHERE idficha = :id"),
                      {{"paso", paso}, {"id", idFicha}});
}

// Works by deposit, not by voucher: one call removes all the rows of that deposit.
int Tfunc::EliminaFichasCambios(int idDeposito) {
    return EjecutaSql(QStringLiteral("DELETE FROM \"fichas cambios\" WHERE iddeposito = :id"), {{"id", idDeposito}});
}
