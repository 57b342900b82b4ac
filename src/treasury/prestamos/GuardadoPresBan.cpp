/*
 * Saves, reloads, checks and deletes one month of a bank loan as linked records: the accounting
 * entry, the transfer for the charges, the voucher for the drawings, the statement lines and the
 * monthly detail. Guarda runs its steps in a fixed order inside one transaction; a step that
 * returns false ends the chain, and each hands ids and numbers to the later ones through the
 * object's fields. Those steps read Revision and Cuentas without computing them, so Valida has to
 * have filled both on the same object first. A month that was loaded is deleted and written again
 * in the same transaction. Two reads are queued by one step and awaited by a later one, to share a
 * database wait.
 */
#include "treasury/prestamos/GuardadoPresBan.h"

#include "data/CatalogosFirma.h"
#include "data/SubcuentasPorNomFijo.h"
#include "data/TdbmAdministrativo.h"
#include "data/TfuncBusquedas.h"
#include "data/Tfunc.h"
#include "data/TfuncPrestamos.h"
#include "data/Tqry.h"
#include "payments/GuardaPago.h"
#include "payments/PanelPago.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "treasury/GuardadoEstadoCuenta.h"

#include <functional>
#include <vector>

using qv::Currency;

namespace {

// This text is both the key that finds the entry type's id and the type written into the movements
// and the entry's description, so a change here would part new entries from the ones already
// stored.
const QString TipoPolizaPres = QStringLiteral("Pres Ban");
// Stored in place of a missing date; Consulta turns it back into an empty one.
const QDate SinFechaPres(1900, 1, 1);

// An invalid date becomes 1 January 1900 and a valid one its own midnight, so the writes below
// always get a real date.
QDateTime diaDe(const QDate &d) {
    return (d.isValid() ? d : SinFechaPres).startOfDay();
}

// The entry's lines and the statement's lines are both filtered with this test, which keeps them
// the same set. A line with zero on both sides is left out of both.
bool conImporte(const LineaBancoPres &l) {
    return l.cargos > Currency() || l.abonos > Currency();
}

// The bank and loan accounts come from the capture, the other three from the subaccounts that were
// looked up. The final 0 answers a value outside the enumeration.
int cuentaDe(MovimientoPresBan::Cuenta c, const CapturaPresBan &m, const CuentasPresBan &k) {
    switch (c) {
        case MovimientoPresBan::Banco:
            return m.idCuentaBanco;
        case MovimientoPresBan::Prestamo:
            return m.idCuentaPrestamo;
        case MovimientoPresBan::Intereses:
            return k.intereses;
        case MovimientoPresBan::Comisiones:
            return k.comisiones;
        case MovimientoPresBan::Iva:
            return k.iva;
    }
    return 0;
}

// The bank case leaves the switch to share the last return with any value outside the enumeration.
// The texts end in a space because messages are joined one after another.
QString fallaDe(const MovimientoPresBan &m) {
    switch (m.cuenta) {
        case MovimientoPresBan::Prestamo:
            return QStringLiteral("No se guardó el movimiento de cargo al capital. ");
        case MovimientoPresBan::Intereses:
            return QStringLiteral("No se guardó el movimiento de cargo a intereses. ");
        case MovimientoPresBan::Comisiones:
            return QStringLiteral("No se guardó el movimiento de cargo a comisiones. ");
        case MovimientoPresBan::Iva:
            return QStringLiteral("No se guardó el movimiento de cargo al IVA. ");
        case MovimientoPresBan::Banco:
            break;
    }
    return QStringLiteral("No se guardó el movimiento de abono al banco. ");
}

// The charges' routine inside the transfer's write, after its header and
// its abono to the bank: the loan's register row, the payment line and the
// cargos of the capital portions, interest, commissions and IVA.
class RutinaPresBan : public qv::payments::PanelPago {
public:
    // Both arguments are kept as references, so the month and the save have to outlive the
    // routine. cargos() builds it on the stack and uses it only during the payment write.
    RutinaPresBan(const MesPresBan &m, const GuardadoPresBan &g) : m_(m), g_(g) {}

    // No screen stands behind this routine: the payment write gets its data from the month and the
    // save, so there is no widget to hand over.
    QWidget *panel() override { return nullptr; }
    QWidget *primerControl() override { return nullptr; }
    // The same figure that cargos() puts in the payment's ImporteCheque; the two have to stay
    // equal.
    Currency total() const override { return g_.Revision.sumaCargos; }
    void limpia() override {}
    // Nothing is tested at this point; the amounts are checked earlier, in
    // GuardadoPresBan::Valida.
    bool valida(qv::payments::Pago &) override { return true; }
    void contabiliza(qv::payments::Pago &p) override {
        // The register row and the payment line go first; if they are refused, the movements are
        // not tried.
        qv::payments::ContabilizarCargosOperacion(p, [&] { return registro(p) && movimientos(p); });
    }

private:
    bool registro(qv::payments::Pago &p) {
        const CapturaPresBan &c = m_.captura;
        // The payment's number, taken with the transfer's (cargos()).
        const int numPago = g_.NumPago;
        // MensajeError is shared by all the calls made through func. It is emptied before each one
        // so that the text read after a failure belongs to that call and not to an earlier one.
        func->MensajeError.clear();
        const int reg = TfuncPrestamos().AltaPrestamoRegistro(
            g_.IDPrestamo, numPago, diaDe(c.fechaPoliza), QStringLiteral("Pendiente de pago"), QStringLiteral("Abono"),
            QStringLiteral("Cheque"), c.capital, c.intereses, c.iva, Currency(), Currency(), Currency(), Currency(),
            g_.Revision.sumaCargos, Currency(), p.IDCheque, 0, dbmAdministrativo->NomUsuario);
        // The reason is handed to the payment, whose texts cargos() copies into Mensaje when the
        // write fails.
        if (reg <= 0) {
            p.Agrega(func->MensajeError);
            return false;
        }
        // One payment line carries the whole of the charges against the loan account, although the
        // cargos are split by concept. It is tied to the register row just added, which is why
        // that row has to exist first.
        Tfunc::ChequeDetalle d = p.Detalle(c.idCuentaPrestamo, g_.Revision.sumaCargos, p.DescripcionCheque);
        d.idPrestamo = g_.IDPrestamo;
        d.idPrestamoReg = reg;
        return p.AltaDetalle(d);
    }

    bool movimientos(qv::payments::Pago &p) {
        const CapturaPresBan &c = m_.captura;
        // The month's movements carry its own entry, not the transfer's.
        p.TipoPoliza = TipoPolizaPres;
        p.NumPoliza = g_.NumPoliza;
        // The cargos are kept and posted together in one call.
        std::vector<Tfunc::MovimientoContable> lineas;
        // Clears the grouping on every way out, the early return and an exception included.
        // Without it the payment would keep a pointer to a local vector that no longer exists. It
        // is declared after the vector, so it is destroyed before it.
        struct Agrupa {
            qv::payments::Pago &p;
            ~Agrupa() {
                p.LineasAgrupadas = nullptr;
                p.FallasAgrupadas.clear();
            }
        } agrupa{p};
        p.LineasAgrupadas = &lineas;
        const QString ch = QStringLiteral("CH");
        // The voucher's id is given as 0 because the drawings are saved in a later step; only the
        // movements that refer to the transfer are wanted from this list.
        for (const MovimientoPresBan &mv : CalculoPresBan::Movimientos(c, g_.Revision, 0, p.IDCheque)) {
            // The drawings go with the voucher; the bank's side of the charges
            // is the transfer's own abono.
            if (!mv.documentoRef.startsWith(ch) || !mv.cargo) continue;
            // Each movement takes its own failure text along, since the posting itself waits for
            // PosteaLineas.
            if (!p.Mueve(QStringLiteral("Cargo"), cuentaDe(mv.cuenta, c, g_.Cuentas), mv.importe, g_.IDPrestamo,
                         TipoPolizaPres, mv.descripcion, Currency(), false, fallaDe(mv)))
                return false;
        }
        // Nothing counts as posted until this call succeeds, so its result is the routine's
        // result.
        return p.PosteaLineas();
    }

    const MesPresBan &m_;
    const GuardadoPresBan &g_;
};

// The query object is shared, so it is closed before the new value is bound and again after
// reading. When the collection type does not exist the result is 0, and the voucher's lines are
// saved with that 0.
int idCobranzaPrestamos() {
    qv::db::Query &q = qry->CobranzasTipo;
    q.close();
    q.bind(QStringLiteral("pTipoCobranza"), QStringLiteral("Préstamos bancarios"));
    q.open();
    const int id = q.isEmpty() ? 0 : q.field(QStringLiteral("idcobranza")).asInteger();
    q.close();
    return id;
}

}  // namespace

// The three subaccounts in one statement: interest, IVA and the places of
// the commissions, in their order.
namespace {

// The order is a contract with the readers, which pick results by position: interest at index 0,
// IVA at 1 and the commission places from 2 on. With three commission places the list has five
// entries and the commissions take indexes 2 to 4. A new fixed place put before them would move
// that start.
std::vector<std::pair<QString, QString>> lugaresPresBan() {
    std::vector<std::pair<QString, QString>> lugares = {
        {QStringLiteral("Intereses Bancarios"), QStringLiteral("GASTOS FINANCIEROS")},
        {QStringLiteral("16"), QStringLiteral("IVA POR RECUPERAR")}};
    const auto &comisiones = qv::data::lugaresComisionesBancarias();
    lugares.insert(lugares.end(), comisiones.begin(), comisiones.end());
    return lugares;
}

// The three subaccounts out of the read of their places.
CuentasPresBan cuentasDe(const qv::db::Answer &a) {
    const auto &comisiones = qv::data::lugaresComisionesBancarias();
    // The list has to be the same one the question was sent with, because the ids come back in its
    // order.
    const std::vector<int> ids = qv::data::subcuentasDe(a, lugaresPresBan());
    CuentasPresBan k;
    k.intereses = ids[0];
    k.iva = ids[1];
    k.comisiones = qv::data::primeraEncontrada(ids, 2, comisiones.size());
    return k;
}

}  // namespace

// The same three accounts as cuentasDe, but with a read of its own, for a caller that has no
// answer already in hand.
CuentasPresBan CuentasPresBan::Busca() {
    const std::vector<std::pair<QString, QString>> lugares = lugaresPresBan();
    const auto &comisiones = qv::data::lugaresComisionesBancarias();
    const std::vector<int> ids = qv::data::subcuentasPorNomFijoMayor(lugares);
    CuentasPresBan k;
    k.intereses = ids[0];
    k.iva = ids[1];
    // Commissions may be filed in several places, so the candidates from index 2 on are searched
    // instead of reading one fixed position.
    k.comisiones = qv::data::primeraEncontrada(ids, 2, comisiones.size());
    return k;
}

// Reads the nine capital portions from the first row of the in-memory table. An empty table gives
// nine zeros, and so does each null column. Columns count from 1 and the array from 0, so Capital1
// is at index 0 and Capital9 at index 8.
std::array<Currency, 9> GuardadoPresBan::DesgloseCapital() {
    std::array<Currency, 9> v{};
    qv::db::MemTable &t = dbmAdministrativo->vtbCapital;
    if (t.isEmpty()) return v;
    for (int i = 0; i < 9; ++i) {
        const auto f = t.fieldAt(0, QStringLiteral("Capital%1").arg(i + 1));
        v[std::size_t(i)] = f.isNull() ? Currency() : f.asCurrency();
    }
    return v;
}

void GuardadoPresBan::GuardaDesgloseCapital(const std::array<Currency, 9> &porciones) {
    qv::db::MemTable &t = dbmAdministrativo->vtbCapital;
    // Emptying before appending keeps the table at one row, the one DesgloseCapital reads.
    t.empty();
    t.append();
    for (int i = 0; i < 9; ++i) t.setCurrency(QStringLiteral("Capital%1").arg(i + 1), porciones[std::size_t(i)]);
}

// After this DesgloseCapital returns nine zeros.
void GuardadoPresBan::VaciaDesgloseCapital() {
    dbmAdministrativo->vtbCapital.empty();
}

namespace {

// The loans' read, sent as db::queueAnswer sends it.
qv::db::Answer pidePrestamos(int idCuentaBanco, int idCuentaPrestamo, bool ahora) {
    // Without a loan account the read takes in all the loans of the bank account. The order by id
    // matters, because prestamo() keeps the first row.
    QString sql = QStringLiteral(
        "SELECT idprestamo, numprestamo, fecha, idcuentaprestamo FROM prestamos WHERE "
        "idempresa = :e AND idcuentacontable = :b");
    if (idCuentaPrestamo > 0) sql += QStringLiteral(" AND idcuentaprestamo = :p");
    qv::db::Query q(func->Conexion(), sql + QStringLiteral(" ORDER BY idprestamo"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa).bind(QStringLiteral("b"), idCuentaBanco);
    // Bound under the same condition that added the placeholder; the two tests have to change
    // together.
    if (idCuentaPrestamo > 0) q.bind(QStringLiteral("p"), idCuentaPrestamo);
    // The loans of one bank account (of one loan account): a few rows.
    q.setPlanKept(true);
    // An immediate answer can be read on return. A queued one needs a Pipeline held by the caller
    // and an await before its rows are read, as pidePrestamo and prestamo do.
    return ahora ? qv::db::answerNow(q) : qv::db::queueAnswer(q);
}

// Reads an answer that has already arrived. No rows give an empty vector, which prestamo() takes
// to mean that the loan has yet to be created.
QVector<PrestamoBanco> prestamosDe(const qv::db::Answer &a) {
    QVector<PrestamoBanco> v;
    const qv::db::MemTable &filas = a.rows();
    for (int r = 0; r < filas.rowCount(); ++r)
        v.append({int(filas.fieldAt(r, QStringLiteral("idprestamo")).asInt64()),
                  int(filas.fieldAt(r, QStringLiteral("numprestamo")).asInt64()),
                  int(filas.fieldAt(r, QStringLiteral("idcuentaprestamo")).asInt64()),
                  filas.fieldAt(r, QStringLiteral("fecha")).asDate()});
    return v;
}

}  // namespace

QVector<PrestamoBanco> GuardadoPresBan::Prestamos(int idCuentaBanco, int idCuentaPrestamo) {
    // Without a bank account there is nothing to search for, and no query is sent.
    if (idCuentaBanco <= 0) return {};
    // Inside a unit, in one wait with its BEGIN (db::answerNow).
    return prestamosDe(pidePrestamos(idCuentaBanco, idCuentaPrestamo, true));
}

// Only a proposal for the screen: the number that counts is taken by poliza() during the save, and
// Guarda fills AvisoNumero when the two differ.
int GuardadoPresBan::NumeroPropuesto(int ejercicio, int mes) {
    const int tipo = func->IDTipoPolizaPorTipo(TipoPolizaPres);
    // An unknown entry type or a month outside 1 to 12 has no series to look at, so 1 is proposed.
    if (tipo <= 0 || mes < 1 || mes > 12) return 1;
    const TdbmAdministrativo &s = *dbmAdministrativo;
    // The series is kept by company, branch, entry type, year and month, so entries saved in June
    // do not move the number proposed for July.
    return int(qv::db::Numbering::shown(func->Conexion(), QStringLiteral("polizas"), QStringLiteral("numpoliza"),
                                        {{QStringLiteral("idempresa"), s.IDEmpresa},
                                         {QStringLiteral("idsucursal"), s.IDSucursal},
                                         {QStringLiteral("idtipopoliza"), tipo},
                                         {QStringLiteral("ejercicio"), ejercicio},
                                         {QStringLiteral("mes"), mes}}));
}

int GuardadoPresBan::BuscaPoliza(int ejercicio, int mes, int numPoliza, int idPrestamo) {
    if (idPrestamo <= 0 || numPoliza <= 0) return 0;
    const int id = TfuncPrestamos().IDPolizaPrestamo(ejercicio, mes, func->IDTipoPolizaPorTipo(TipoPolizaPres),
                                                     numPoliza, idPrestamo);
    // Zero and negative results both become 0, so a caller has one value to test for "not found".
    return id > 0 ? id : 0;
}

// Fills the month from its latest detail row and the entry's lines. Both ways of returning false
// come before the first assignment, so the month is then left as it was. The year, the month, the
// accounts and the bank's text are not loaded here and keep what the caller put in them.
bool GuardadoPresBan::Consulta(int idPoliza, int idPrestamo, MesPresBan &m) {
    if (idPoliza <= 0 || idPrestamo <= 0) return false;
    QString sql = QStringLiteral(
        "SELECT d.idprestamodetalle, d.numpoliza, d.limitecredito, d.fechalimite, d.capital, "
        "d.intereses, d.comisiones, d.iva, d.credutilizado, d.mascomisiones, d.idficha, "
        "d.idcheque");
    // Adds the columns capital1 to capital9, which the loop further down reads back by the same
    // names.
    for (int i = 1; i <= 9; ++i) sql += QStringLiteral(", d.capital%1").arg(i);
    // The join to the loans limits the search to the session's company. If several detail rows
    // share the entry and the loan, the descending order with LIMIT 1 takes the one with the
    // highest id.
    sql += QStringLiteral(
        " FROM \"prestamos detalles\" d JOIN prestamos p ON p.idprestamo = d.idprestamo WHERE "
        "d.idpoliza = :p AND d.idprestamo = :l AND p.idempresa = :e ORDER BY d.idprestamodetalle "
        "DESC LIMIT 1");
    qv::db::Query q(func->Conexion(), sql);
    q.bind(QStringLiteral("p"), idPoliza)
        .bind(QStringLiteral("l"), idPrestamo)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    if (q.eof()) return false;
    // A null amount is read as zero.
    const auto importe = [&q](const QString &campo) {
        return q.field(campo).isNull() ? Currency() : q.field(campo).asCurrency();
    };
    CapturaPresBan &c = m.captura;
    m.idPoliza = idPoliza;
    m.idPrestamo = idPrestamo;
    m.idPrestamoDet = int(q.field(QStringLiteral("idprestamodetalle")).asInt64());
    m.idFicha = int(q.field(QStringLiteral("idficha")).asInt64());
    m.idCheque = int(q.field(QStringLiteral("idcheque")).asInt64());
    m.limiteCredito = importe(QStringLiteral("limitecredito"));
    c.numPoliza = int(q.field(QStringLiteral("numpoliza")).asInt64());
    const QDate limite = q.field(QStringLiteral("fechalimite")).asDate();
    // The placeholder date is undone here: a stored 1 January 1900 gives an empty due date, while
    // 15 March 2024 stays as it is.
    c.vencimiento = limite.isValid() && limite > SinFechaPres ? limite : QDate();
    c.capital = importe(QStringLiteral("capital"));
    c.intereses = importe(QStringLiteral("intereses"));
    c.comisiones = importe(QStringLiteral("comisiones"));
    c.iva = importe(QStringLiteral("iva"));
    c.utilizado = importe(QStringLiteral("credutilizado"));
    c.masComisiones = importe(QStringLiteral("mascomisiones"));
    for (int i = 0; i < 9; ++i) c.desglose[std::size_t(i)] = importe(QStringLiteral("capital%1").arg(i + 1));
    q.close();
    // Ordered by the id of the detail, so that the lines come back in the order they were added.
    // Lines captured without an amount were not stored and do not return.
    qv::db::Query l(func->Conexion(),
                    QStringLiteral("SELECT fecha, descripciondet, cargo, abono FROM vista_polizas_detalles WHERE "
                                   "idpoliza = :p AND idprestamo = :l AND idempresa = :e ORDER BY idpolizadet"));
    l.bind(QStringLiteral("p"), idPoliza)
        .bind(QStringLiteral("l"), idPrestamo)
        .bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    // The month may still hold the lines of an earlier load; without this they would be mixed with
    // the new ones.
    c.lineas.clear();
    for (l.open(); !l.eof(); l.next())
        c.lineas.append({l.field(QStringLiteral("fecha")).asDate(), l.field(QStringLiteral("cargo")).asCurrency(),
                         l.field(QStringLiteral("abono")).asCurrency(),
                         l.field(QStringLiteral("descripciondet")).asString()});
    return true;
}

QString GuardadoPresBan::Valida(const MesPresBan &m) {
    // A copy, because the period and account flags set below are meant for the check alone and do
    // not go back to the caller's month. What lasts is Cuentas and Revision, which Guarda's steps
    // use.
    CapturaPresBan c = m.captura;
    // The month's closing and the accounts in one wait.
    qv::db::Query cierre(func->Conexion(), QString::fromLatin1(sqlMesCerrado));
    bindMesCerrado(cierre, dbmAdministrativo->IDEmpresa, c.ejercicio, c.mes);
    cierre.setPlanKept(true);
    qv::db::Answer cerrado, cuentas;
    {
        qv::db::Pipeline juntas(func->Conexion());
        cerrado = qv::db::queueAnswer(cierre);
        cuentas = qv::data::pideSubcuentasPorNomFijoMayor(lugaresPresBan());
        // Both answers can be read only after this; the code that looks at them is therefore
        // outside the block.
        juntas.finish();
    }
    func->MensajeError.clear();
    c.periodoAbierto =
        func->ValidaPeriodoAbierto(c.ejercicio, c.mes, cerrado.field(QStringLiteral("cerrado")).asBoolean());
    c.motivoPeriodo = c.periodoAbierto ? QString() : func->MensajeError;
    // The accounts are resolved before Revisa runs, since it receives their flags inside the
    // capture.
    Cuentas = cuentasDe(cuentas);
    c.hayCuentaIntereses = Cuentas.intereses > 0;
    c.hayCuentaComisiones = Cuentas.comisiones > 0;
    c.hayCuentaIva = Cuentas.iva > 0;
    Revision = CalculoPresBan::Revisa(c);
    QString mensaje = Revision.mensaje;
    // The sign test covers the amounts, the credit limit, the nine portions and both sides of
    // every bank line, and gives one message however many fail. A capital of 100 with a single
    // line of -5 is enough to raise it.
    bool negativo = c.capital < Currency() || c.intereses < Currency() || c.comisiones < Currency() ||
                    c.iva < Currency() || m.limiteCredito < Currency();
    for (const Currency &p : c.desglose) negativo = negativo || p < Currency();
    for (const LineaBancoPres &l : c.lineas) negativo = negativo || l.cargos < Currency() || l.abonos < Currency();
    if (negativo) mensaje += QStringLiteral("Los importes no pueden ser negativos. ");
    // The bank's name becomes the payee of the transfer, so it is required only when there are
    // charges to pay.
    if (Revision.sumaCargos > Currency() && m.bancoTexto.trimmed().isEmpty())
        mensaje += QStringLiteral("No hay nombre de beneficiario, seleccione correctamente la cuenta de banco. ");
    // Set again because the checks after Revisa may have added text to a result it had accepted.
    Revision.valido = mensaje.isEmpty();
    return mensaje;
}

// Returns false so that a step can add its reason and stop in one statement. The text is appended,
// which keeps what was already there.
bool GuardadoPresBan::falla(const QString &texto) {
    Mensaje += texto;
    return false;
}

bool GuardadoPresBan::Guarda(MesPresBan &m) {
    Mensaje.clear();
    AvisoNumero.clear();
    // A positive id means the loan is known and no search is made; otherwise prestamo() finds or
    // creates it.
    IDPrestamo = m.idPrestamo;
    // What an earlier save left in the object is cleared, so that no step can link to its records.
    IDPoliza = NumPoliza = IDFicha = IDCheque = IDPrestamoDet = NumMovimiento = NumPago = idEstadoCuenta_ = 0;
    prestamos_ = {};
    // Common way out of a failed save. The ids are cleared because the rows they name go away with
    // the transaction, and a general text is given if no step left a reason.
    const auto deshecho = [this] {
        IDPoliza = NumPoliza = IDFicha = IDCheque = IDPrestamoDet = NumMovimiento = NumPago = 0;
        if (Mensaje.trimmed().isEmpty()) Mensaje = QStringLiteral("Error al guardar los datos");
        return false;
    };
    try {
        // A loaded month is replaced inside the same unit: a failure of the
        // new save leaves the old month as it was.
        qv::db::Transaction unidad(func->Conexion());
        // The order carries the data. The old records go first; poliza() gives the loan, the entry
        // and the statement id; cargos() gives the movement number and the transfer, and
        // disposiciones() the voucher. The statement lines and the monthly detail store those ids,
        // so they come last. pideEstado() needs the statement id and has to run before
        // estadoCuenta() waits for its answer.
        if (!eliminaDentro(m) || !pidePrestamo(m) || !poliza(m) || !cargos(m) || !disposiciones(m) || !pideEstado() ||
            !lineasPoliza(m) || !estadoCuenta(m) || !detalle(m))
            return deshecho();
        // The payment write checked its movement once its lines were in;
        // only the drawings' lines come after that check.
        Currency diferencia;
        // The balance is checked here unless the month has charges and no drawings. Charges of 500
        // alone skip it, charges of 500 with drawings of 200 are checked, and so is a month with
        // neither.
        if ((Revision.sumaAbonos > Currency() || Revision.sumaCargos <= Currency()) &&
            !func->ValidaCargosAbonos(NumMovimiento, diferencia, Currency(), Currency(), Currency())) {
            falla(QStringLiteral("Los cargos y los abonos no son iguales. "));
            return deshecho();
        }
        unidad.commit();
    } catch (const qv::db::DbError &e) {
        // The database's text replaces whatever had been gathered, instead of being added to it.
        Mensaje = e.text() + QStringLiteral(". ");
        return deshecho();
    }
    // Another save may have taken the number shown on screen: with 12 shown and 13 stored the user
    // gets a notice. A shown number of 0 means there is nothing to compare.
    if (m.numMostrado > 0 && NumPoliza != m.numMostrado)
        AvisoNumero = qv::db::Numbering::takenNotice(m.numMostrado, NumPoliza, QStringLiteral("la póliza"));
    // The caller's month receives the loan only after the commit, so a failed save does not change
    // it.
    m.idPrestamo = IDPrestamo;
    return true;
}

// The loan's read sent ahead: it goes with the entry number's wait (the
// unit's next), and prestamo() takes its answer.
bool GuardadoPresBan::pidePrestamo(const MesPresBan &m) {
    const CapturaPresBan &c = m.captura;
    // The same two conditions decide in prestamo() whether there is an answer to wait for, so the
    // tests have to stay in step.
    if (IDPrestamo > 0 || c.idCuentaBanco <= 0) return true;
    qv::db::Pipeline envio(func->Conexion());
    prestamos_ = pidePrestamos(c.idCuentaBanco, c.idCuentaPrestamo, false);
    // Leaves the question pending when the pipeline ends, so that it travels with the next wait of
    // the transaction.
    envio.leaveForUnit();
    return true;
}

// Settles the loan in three tries: the one the month already has, the first found for the
// accounts, and at last a new one.
bool GuardadoPresBan::prestamo(const MesPresBan &m) {
    const CapturaPresBan &c = m.captura;
    if (IDPrestamo > 0) return true;
    QVector<PrestamoBanco> v;
    if (c.idCuentaBanco > 0) {
        qv::db::await(func->Conexion(), prestamos_);
        v = prestamosDe(prestamos_);
    }
    if (!v.isEmpty()) {
        // The rows are ordered by id, so with several loans in the account the lowest id is used.
        IDPrestamo = v.first().idPrestamo;
        return true;
    }
    // A credit line first drawn in a month without a breakdown is recorded for
    // what was drawn: a loan of 0 is refused.
    const Currency importe =
        Revision.utilizado > Currency() ? Revision.utilizado : Revision.sumaCargos + Revision.sumaAbonos;
    // With no drawn credit, charges of 300 and drawings of 1000, the amount is 1300; the total is
    // also 1300 unless the review gives a total to pay above zero, which then takes its place.
    const Currency total = Revision.totalPagar > Currency() ? Revision.totalPagar : importe;
    func->MensajeError.clear();
    IDPrestamo = TfuncPrestamos().AltaPrestamo(
        QStringLiteral("Bancario"), QStringLiteral("Inicial"), c.idCuentaBanco, 1, diaDe(c.fechaPoliza), QString(),
        QString(), Currency(), 0, importe, total, Currency(), diaDe(Revision.vencimiento), 0, 0, c.idCuentaPrestamo);
    if (IDPrestamo > 0) return true;
    // A negative result is brought to 0, which the rest of the code reads as "no loan".
    IDPrestamo = 0;
    return falla(func->MensajeError +
                 QStringLiteral("No hay ningún préstamo registrado en el banco, no se pueden hacer los pagos. "));
}

bool GuardadoPresBan::poliza(const MesPresBan &m) {
    const CapturaPresBan &c = m.captura;
    const int tipo = func->IDTipoPolizaPorTipo(TipoPolizaPres);
    // The loan first, as the unit records it before its entry.
    if (tipo <= 0) return prestamo(m) && falla(QStringLiteral("No está seleccionado el tipo de póliza. "));
    // The entry's number comes in the wait that reads the loan.
    NumPoliza = func->SiguienteNumPoliza(c.numPoliza, c.ejercicio, c.mes, tipo);
    if (!prestamo(m)) return false;
    // Month 3, entry 7 of 2024 gives "Póliza Pres Ban 3-7 2024".
    const QString descripcion = QStringLiteral("Póliza ") + TipoPolizaPres +
                                QStringLiteral(" %1-%2 %3").arg(c.mes).arg(NumPoliza).arg(c.ejercicio);
    func->MensajeError.clear();
    // Without a valid number nothing is written, and the -1 leads to the same failure as a refused
    // entry.
    IDPoliza = NumPoliza > 0 ? TfuncPrestamos().AltaPolizaPrestamo(NumPoliza, c.ejercicio, c.mes, tipo, descripcion,
                                                                   Currency(), Currency(), Currency(),
                                                                   diaDe(c.fechaPoliza), 0, QString(), IDPrestamo)
                             : -1;
    if (IDPoliza <= 0) return falla(func->MensajeError + QStringLiteral(" No se registró correctamente la póliza. "));
    func->MensajeError.clear();
    // The statement's id is obtained this early because pideEstado() asks for its contents before
    // the entry's lines are written.
    idEstadoCuenta_ = func->AltaEstadoCuenta(c.idCuentaBanco, c.ejercicio, c.mes, Currency(), Currency());
    if (idEstadoCuenta_ <= 0)
        return falla(func->MensajeError + QStringLiteral(" No se encontró el estado de cuenta correspondiente. "));
    return true;
}

// The charges: one transfer through the payment write, which also gives the
// month its movement number; without charges the month takes its own.
bool GuardadoPresBan::cargos(const MesPresBan &m) {
    const CapturaPresBan &c = m.captura;
    if (Revision.sumaCargos <= Currency()) {
        NumMovimiento = func->SiguienteNumMovimiento();
        // No payment write runs on this path, so the session's current movement number is set
        // here.
        dbmAdministrativo->NumMovimientoActual = NumMovimiento;
        return true;
    }
    qv::payments::Pago p;
    // The month's unit holds the transfer and is undone whole when it refuses.
    p.EnUnidadDelLlamador = true;
    p.IDBancoCuenta = c.idCuentaBanco;
    p.TipoMonedaBanco = QStringLiteral("Pesos");
    p.TipoCheque = QStringLiteral("Transferencia");
    // The loan's total, the transfer's number (transfers start again each
    // month of their account) and the movement's in one wait; the loan's
    // row given back tells it is there.
    qv::db::Connection &cn = func->Conexion();
    // Only PostgreSQL sends the loan's total along with the numbers; any other engine updates it
    // by itself after the block.
    const bool servidor = cn.engine() == qv::db::Engine::PostgreSQL;
    qv::db::Query total(cn, QStringLiteral("UPDATE prestamos SET totalpagar = :total WHERE idprestamo = :id RETURNING "
                                           "idprestamo"));
    total.setPlanKept(true);
    total.bind(QStringLiteral("total"), Revision.sumaCargos).bind(QStringLiteral("id"), IDPrestamo);
    qv::db::Answer prestamoTotal;
    qv::db::Numbering::Queued transferencia, movimiento, pago;
    {
        qv::db::Pipeline juntos(cn);
        if (servidor) prestamoTotal = qv::db::queueAnswer(total);
        // Year and month are those of the bank line's date, not those of the entry.
        transferencia = qv::db::Numbering::queueNext(cn, QStringLiteral("cheques"), QStringLiteral("numcheque"),
                                                     {{QStringLiteral("idbancocuenta"), c.idCuentaBanco},
                                                      {QStringLiteral("tipocheque"), p.TipoCheque},
                                                      {QStringLiteral("ejercicio"), Revision.fechaLinea.year()},
                                                      {QStringLiteral("mes"), Revision.fechaLinea.month()}});
        movimiento = qv::db::Numbering::queueNext(cn, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
        // A loan runs over years and the cheque window pays it too: its
        // payments are numbered on from the loan's highest, never by the
        // month alone (June of the next year would find June taken).
        pago = qv::db::Numbering::queueNext(cn, QStringLiteral("prestamos registro"), QStringLiteral("numpago"),
                                            {{QStringLiteral("idprestamo"), IDPrestamo}});
        // The queued numbers and the returned row have values only from here on.
        juntos.finish();
    }
    // Kept in the object because RutinaPresBan::registro reads it from there during the payment
    // write, so it has to be set before g.Guarda.
    NumPago = int(pago.value());
    func->MensajeError.clear();
    // SQLite writes the total by itself, with no row given back.
    if (servidor ? prestamoTotal.rowCount() <= 0
                 : TfuncPrestamos().ActualizaTotalPrestamo(IDPrestamo, Revision.sumaCargos) <= 0)
        return falla(func->MensajeError);
    p.NumCheque = int(transferencia.value());
    p.NumMovimiento = int(movimiento.value());
    // The movement number was already taken in the block above; this tells the payment write so.
    p.NumMovimientoTomado = true;
    p.FechaCaptura = p.FechaCheque = diaDe(Revision.fechaLinea);
    p.Ejercicio = c.ejercicio;
    p.Mes = c.mes;
    p.Mes2Texto = QString::number(c.mes);
    p.ImporteCheque = Revision.sumaCargos;
    p.Beneficiario = m.bancoTexto.trimmed();
    p.IDTipoOperacion = qv::payments::Pago::IDTipoOperacionDe(QStringLiteral("Pago a préstamos bancarios"));
    RutinaPresBan rutina(m, *this);
    qv::payments::GuardaPago g;
    if (!g.Guarda(p, {&rutina})) {
        // The payment's notices and errors both go into the message, since either may hold the
        // reason.
        Mensaje += p.Avisos.join(u' ') + p.Errores;
        return false;
    }
    // The transfer's id exists only now. The later steps store it, and the drawings are posted
    // under the movement number the payment ended with.
    IDCheque = p.IDCheque;
    NumMovimiento = p.NumMovimiento;
    return true;
}

// The drawings: one deposit voucher of the month's deposit with a line and a
// bank cargo against the loan per drawing.
bool GuardadoPresBan::disposiciones(const MesPresBan &m) {
    const CapturaPresBan &c = m.captura;
    // Without drawings IDFicha stays 0, and that 0 is what the statement lines and the monthly
    // detail store.
    if (Revision.sumaAbonos <= Currency()) return true;
    const TdbmAdministrativo &s = *dbmAdministrativo;
    func->MensajeError.clear();
    const int deposito = func->BuscaOAltaDeposito(c.idCuentaBanco, c.ejercicio, c.mes, c.mes);
    if (deposito <= 0) return falla(func->MensajeError + QStringLiteral("No se guardó el depósito correctamente"));
    // Vouchers are numbered within their deposit, which is searched by bank account, year and
    // month.
    const int numFicha =
        int(qv::db::Numbering::next(func->Conexion(), QStringLiteral("fichas deposito"), QStringLiteral("numficha"),
                                    {{QStringLiteral("iddeposito"), deposito}}));
    // Month 3 with voucher 5 gives "Tran 3 - 5"; each of the voucher's lines carries it as its
    // description.
    const QString referencia = QStringLiteral("Tran %1 - %2").arg(c.mes).arg(numFicha);
    func->MensajeError.clear();
    // One voucher covers all the drawings: 200 and 300 make a voucher of 500, with two lines added
    // in the loop below.
    IDFicha = func->AltaFichas(deposito, s.IDEmpresa, s.IDSucursal, numFicha, diaDe(Revision.fechaLinea),
                               Revision.sumaAbonos, qv::Rate(), s.NomUsuario, Currency(), Currency(), Currency());
    if (IDFicha <= 0) {
        IDFicha = 0;
        return falla(func->MensajeError);
    }
    func->MensajeError.clear();
    // Only a negative result is a failure here; 0 is accepted, unlike in the neighbouring calls.
    if (func->AltaDepositosDetalles(deposito, IDFicha) < 0)
        return falla(func->MensajeError + QStringLiteral("Hubo errores en el registro de detalle del depósito"));
    const int cobranza = idCobranzaPrestamos();
    for (const LineaBancoPres &l : c.lineas) {
        if (l.abonos <= Currency()) continue;
        Tfunc::FichaDetalle d;
        d.idFicha = IDFicha;
        d.idPrestamo = IDPrestamo;
        d.idCuentaContable = c.idCuentaPrestamo;
        d.cantidadPagada = l.abonos;
        d.formaPago = QStringLiteral("Transferencia");
        d.numCobro = numFicha;
        d.idCobranza = cobranza;
        d.descripcion = referencia;
        func->MensajeError.clear();
        if (func->AltaFichasDetalles(d) <= 0)
            return falla(func->MensajeError +
                         QStringLiteral("Hubo errores al guardar el detalle de préstamo en la ficha. "));
    }
    // The list is computed again with the voucher's real id and no transfer. Only the movements
    // that refer to the voucher are posted, because the charges went in with the payment.
    for (const MovimientoPresBan &mv : CalculoPresBan::Movimientos(c, Revision, IDFicha, 0)) {
        if (!mv.documentoRef.startsWith(QStringLiteral("Ficha"))) continue;
        func->MensajeError.clear();
        // Both sides are posted, under the movement number that cargos() left, so that Guarda's
        // final check sees charges and drawings together.
        if (func->AltaContabilidad(s.IDEmpresa, NumMovimiento,
                                   mv.cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono"),
                                   cuentaDe(mv.cuenta, c, Cuentas), mv.importe, IDPrestamo, TipoPolizaPres, IDFicha,
                                   QStringLiteral("Ficha"), TipoPolizaPres, NumPoliza, diaDe(mv.fecha), c.ejercicio,
                                   c.mes, 0, mv.descripcion, Currency(), false, QString(), QString(), 0, 0, 0,
                                   QString(), qv::Rate(), QString(), 0, QString(), 0) < 1)
            return falla(func->MensajeError + QStringLiteral(". ") +
                         (mv.cargo ? QStringLiteral("No se guardó el movimiento de cargo a la cuenta de banco")
                                   : QStringLiteral("No se guardó el movimiento de abono a la cuenta de préstamos")));
    }
    return true;
}

// The month's statement as it stands (its opening balance and lines), sent
// ahead: it goes with the entry's lines' wait (the unit's next).
bool GuardadoPresBan::pideEstado() {
    // The LEFT JOIN returns a row even when the statement has no lines yet, so the opening balance
    // still arrives; the line's columns are then null.
    qv::db::Query q(func->Conexion(),
                    QStringLiteral("SELECT e.saldoanterior, d.idestadocuentadetalle, d.cargo, d.abono FROM "
                                   "\"estados cuenta\" e LEFT JOIN \"estados cuenta detalles\" d ON "
                                   "d.idestadocuenta = e.idestadocuenta WHERE e.idestadocuenta = :e ORDER BY "
                                   "d.idestadocuentadetalle"));
    q.setPlanKept(true);
    q.bind(QStringLiteral("e"), idEstadoCuenta_);
    qv::db::Pipeline envio(func->Conexion());
    estado_ = qv::db::queueAnswer(q);
    // The read stays queued for the following step's wait; estadoCuenta() awaits it.
    envio.leaveForUnit();
    return true;
}

// The entry keeps the bank lines as captured.
bool GuardadoPresBan::lineasPoliza(const MesPresBan &m) {
    const CapturaPresBan &c = m.captura;
    for (const LineaBancoPres &l : c.lineas) {
        if (!conImporte(l)) continue;
        func->MensajeError.clear();
        // A charge is recorded against the bank account and a drawing against the loan account. A
        // line with both amounts counts as a charge.
        const int cuenta = l.cargos > Currency() ? c.idCuentaBanco : c.idCuentaPrestamo;
        if (func->AltaPolizaDetalle(IDPoliza, cuenta, l.cargos, l.abonos, 0, l.descripcion, diaDe(l.fecha)) <= 0)
            return falla(func->MensajeError + QStringLiteral("No se guardó el movimiento de detalle de la poliza. "));
    }
    return true;
}

// The bank lines go into the month's statement through the statement's own
// save, after the lines it already holds (its balance is theirs and ours).
// They name the transfer, the voucher and the loan; the movements are this
// save's, so the statement save posts nothing for them.
bool GuardadoPresBan::estadoCuenta(const MesPresBan &m) {
    const CapturaPresBan &c = m.captura;
    qv::treasury::EstadoCuenta e;
    e.idCuentaBanco = c.idCuentaBanco;
    e.nomBanco = m.bancoTexto;
    e.ejercicio = c.ejercicio;
    e.mes = c.mes;
    e.idEstadoCuenta = idEstadoCuenta_;
    std::vector<qv::treasury::LineaEstadoCuenta> lineas;
    // The opening balance with the lines already there; the two movement
    // kinds (each the first of its fixed name) are the session's catalogue's.
    const QString fijoPago = QStringLiteral("PAGO PB"), fijoDisposicion = QStringLiteral("P. BANC.");
    qv::db::await(func->Conexion(), estado_);
    const qv::db::MemTable &filas = estado_.rows();
    for (int r = 0; r < filas.rowCount(); ++r) {
        // Every row repeats the same opening balance, so setting it each time does no harm.
        e.saldoAnterior = filas.fieldAt(r, QStringLiteral("saldoanterior")).asCurrency();
        // The row of a statement without lines: it brings the balance and nothing to add to the
        // list.
        if (filas.fieldAt(r, QStringLiteral("idestadocuentadetalle")).isNull()) continue;
        qv::treasury::LineaEstadoCuenta l;
        l.idEstadoCtaDetalle = int(filas.fieldAt(r, QStringLiteral("idestadocuentadetalle")).asInt64());
        l.cargo = filas.fieldAt(r, QStringLiteral("cargo")).asCurrency();
        l.abono = filas.fieldAt(r, QStringLiteral("abono")).asCurrency();
        lineas.push_back(l);
    }
    const int pago = qv::data::catalogos::tipoMovimientoPorFijo(func->Conexion(), fijoPago);
    const int disposicion = qv::data::catalogos::tipoMovimientoPorFijo(func->Conexion(), fijoDisposicion);
    int n = 0;
    for (const LineaBancoPres &b : c.lineas) {
        if (!conImporte(b)) continue;
        qv::treasury::LineaEstadoCuenta l;
        // Only the day is kept in the line; the year and month are those of the statement.
        l.dia = b.fecha.day();
        l.idTipoMovimiento = b.cargos > Currency() ? pago : disposicion;
        // Counts only the lines with an amount, starting at 1 for this save: lines of 100, 0 and
        // 50 get the numbers 1 and 2.
        l.numero = QString::number(++n);
        l.referencia = b.descripcion;
        l.cargo = b.cargos;
        l.abono = b.abonos;
        // Every new line carries the ids of both the transfer and the voucher, whichever kind it
        // is. eliminaDentro finds the month's lines through them.
        l.idCheque = IDCheque;
        l.idFicha = IDFicha;
        l.idPrestamo = IDPrestamo;
        lineas.push_back(l);
    }
    qv::treasury::GuardadoEstadoCuenta g(e);
    // This save answers with a text, and an empty one means success.
    if (const QString r = g.guarda(lineas); !r.isEmpty())
        return falla(r + QStringLiteral(" No se registró el detalle en el estado de cuenta. "));
    return true;
}

bool GuardadoPresBan::detalle(const MesPresBan &m) {
    const CapturaPresBan &c = m.captura;
    TfuncPrestamos::PrestamoDetalle d;
    d.idPrestamo = IDPrestamo;
    d.numPoliza = NumPoliza;
    d.limCredito = m.limiteCredito;
    // A month without a due date stores the 1900 placeholder, which Consulta reads back as empty.
    d.fechaLimite = d.fechaCorte = diaDe(Revision.vencimiento);
    d.prestamoIni = d.credUtilizado = Revision.utilizado;
    d.capital = c.capital;
    d.intereses = c.intereses;
    d.comisiones = c.comisiones;
    d.iva = c.iva;
    d.masComisiones = c.masComisiones;
    // These ids are how Consulta finds the month again and how eliminaDentro later knows which
    // records to remove.
    d.idPoliza = IDPoliza;
    d.idFicha = IDFicha;
    d.idCheque = IDCheque;
    d.ejercicio = c.ejercicio;
    d.mes = c.mes;
    for (int i = 0; i < 9; ++i) d.capitalN[i] = c.desglose[std::size_t(i)];
    func->MensajeError.clear();
    IDPrestamoDet = TfuncPrestamos().AltaPrestamoDet(d);
    if (IDPrestamoDet > 0) return true;
    IDPrestamoDet = 0;
    return falla(func->MensajeError + QStringLiteral("No se guardó el movimiento de detallde del préstamo. "));
}

// The saved month's records, inside the caller's unit of work: its
// statement lines (which hold the transfer and the voucher), the entry, the
// voucher, the transfer with its register row and movements, the monthly
// detail.  A reconciliation that used the transfer or the voucher refuses.
bool GuardadoPresBan::eliminaDentro(const MesPresBan &m) {
    // A month that was not saved before has none of these ids, so Guarda passes straight through.
    if (m.idPoliza <= 0 && m.idPrestamoDet <= 0 && m.idFicha <= 0 && m.idCheque <= 0) return true;
    // The ids are gathered first and deleted afterwards, so the rows are not removed while they
    // are being read.
    std::vector<std::pair<int, int>> lineas;  // statement, line
    if (m.idCheque > 0 || m.idFicha > 0) {
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("SELECT d.idestadocuenta, d.idestadocuentadetalle FROM \"estados cuenta "
                                       "detalles\" d JOIN \"estados cuenta\" e ON e.idestadocuenta = d.idestadocuenta "
                                       "WHERE e.idempresa = :e AND d.idprestamo = :p AND (d.idcheque = :c OR "
                                       "d.idficha = :f) ORDER BY d.idestadocuentadetalle"));
        // An absent id is searched as -1 because lines are stored with 0 when they have no
        // transfer or no voucher. With voucher 8 and no transfer the search is for -1 and 8; a 0
        // would also match other lines of the loan.
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa)
            .bind(QStringLiteral("p"), m.idPrestamo)
            .bind(QStringLiteral("c"), m.idCheque > 0 ? m.idCheque : -1)
            .bind(QStringLiteral("f"), m.idFicha > 0 ? m.idFicha : -1);
        for (q.open(); !q.eof(); q.next())
            lineas.emplace_back(int(q.field(QStringLiteral("idestadocuenta")).asInt64()),
                                int(q.field(QStringLiteral("idestadocuentadetalle")).asInt64()));
    }
    for (const auto &[estado, linea] : lineas) {
        func->MensajeError.clear();
        if (func->EliminarEstadoCtaDetalle(estado, linea) <= 0) return falla(func->MensajeError);
    }
    if (!lineas.empty()) {
        // The closing balance is worked out again from the lines that remain: an opening of 1000
        // with abonos of 200 and cargos of 50 gives 1150. With no lines left the sums are null,
        // and COALESCE makes the balance equal to the opening one.
        qv::db::Query q(func->Conexion(),
                        QStringLiteral("UPDATE \"estados cuenta\" SET saldoactual = saldoanterior + COALESCE((SELECT "
                                       "SUM(d.abono) - SUM(d.cargo) FROM \"estados cuenta detalles\" d WHERE "
                                       "d.idestadocuenta = :e), 0) WHERE idestadocuenta = :e"));
        q.bind(QStringLiteral("e"), lineas.front().first);
        q.exec();
    }
    // Deletes one record if the month has it. An id of 0 counts as done, and a refusal adds its
    // reason and returns false.
    const auto paso = [this](int id, const std::function<int()> &borra) {
        if (id <= 0) return true;
        func->MensajeError.clear();
        return borra() > 0 || falla(func->MensajeError);
    };
    // The chain stops at the first refusal; the caller's transaction then undoes the deletions
    // already made.
    return paso(m.idPoliza, [&] { return func->EliminarPoliza(m.idPoliza); }) &&
           paso(m.idFicha, [&] { return func->EliminarFicha(m.idFicha); }) &&
           paso(m.idCheque, [&] { return func->EliminarCheque(m.idCheque); }) && paso(m.idPrestamoDet, [&] {
               return TfuncPrestamos().EliminarPrestamoDetalle(m.idPrestamo, m.idPrestamoDet);
           });
}

bool GuardadoPresBan::Elimina(const MesPresBan &m) {
    Mensaje.clear();
    // A month can be deleted only through its entry, so without one no transaction is opened.
    if (m.idPoliza <= 0) return falla(QStringLiteral("No hay ninguna póliza seleccionada"));
    try {
        // eliminaDentro opens no transaction of its own, which lets Guarda use it too; here this
        // one makes the deletion whole.
        qv::db::Transaction unidad(func->Conexion());
        if (!eliminaDentro(m)) {
            // A general text is given only when the refused step left no reason.
            if (Mensaje.trimmed().isEmpty()) Mensaje = QStringLiteral("Error desconocido. No se eliminó la póliza. ");
            return false;
        }
        unidad.commit();
    } catch (const qv::db::DbError &e) {
        Mensaje = e.text() + QStringLiteral(". ");
        return false;
    }
    return true;
}
