/*
 * Records a loan between the current company and a linked one in the books of both, and looks it
 * up, lists it and deletes it. A withdrawal lends money (transfer here, deposit voucher there); a
 * deposit collects a payment (voucher here, transfer there). GuardaRetiro and GuardaDeposito put
 * their writes in one function of steps, and enAmbosLibros runs it in one or two transactions. The
 * steps leave their ids in the object's members, which the undo needs. A "prestamos entre
 * empresas" record ties both halves, and its pendiente column tells whether the linked half is
 * confirmed. TomaPrestamo and ValidaDeposito come before GuardaDeposito.
 */
#include "treasury/prestamos/GuardadoPresEntreEmp.h"

#include "data/CatalogosFirma.h"
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "data/TfuncPrestamos.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/Numbering.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Espera.h"

#include <QDateTime>

#include <algorithm>
#include <optional>

using qv::Currency;

// A hook that runs just before the commit that settles both halves, on the connection about to
// commit: the shared one with a single database, the linked one with two. A DbError thrown in it
// follows the same path as a failed commit. While it is empty it is skipped.
std::function<void(qv::db::Connection &)> GuardadoPresEntreEmp::AntesDelUltimoCommit;

namespace {

// These two are stored in tipomov and compared in queries, so a changed text would leave the saved
// records unfound. They also decide which document belongs to the current company: the transfer
// for "Retiro", the voucher for "Depósito".
const QString TipoRetiroPee = QStringLiteral("Retiro");
const QString TipoDepositoPee = QStringLiteral("Depósito");
// The stored values of pendiente: "Alta" is a save and "Baja" a deletion whose linked half is
// still open. An empty text means confirmed, and Polizas, Consulta and TomaPrestamo read just
// those records.
const QString PendienteAlta = QStringLiteral("Alta");
const QString PendienteBaja = QStringLiteral("Baja");

// The data module's own connection by reference, so a statement sent through it joins the unit of
// work already open on it.
qv::db::Connection &negocioPee() {
    return dbmAdministrativo->cnnAdministrativo;
}
// With LigadaEnMismaBase set, callers count on this being the same session as negocioPee():
// enAmbosLibros and Elimina then open a single transaction, on negocioPee() alone, and still write
// both halves.
qv::db::Connection &ligadaPee() {
    return dbmAdministrativo->Ligada();
}
// The current company's book, or the linked one's.
qv::db::Connection &libroPee(bool enLigada) {
    return enLigada ? ligadaPee() : negocioPee();
}

// Gives the records a date at midnight, with no time of day: 15 March becomes 15 March 00:00.
QDateTime diaPee(const QDate &d) {
    return QDateTime(d, QTime(0, 0));
}

// The id belongs to the book behind `c`. A line written to the linked book must look its id up
// there, because the same kind of operation can have another id in another database.
int tipoOperacionPee(qv::db::Connection &c, const QString &tipo) {
    return qv::data::catalogos::tipoOperacion(c, tipo);
}

// The session's catalogue of collection kinds: no read of its own.
int cobranzaPee(qv::db::Connection &c, const QString &tipo) {
    return qv::data::catalogos::cobranzaPorTipo(c, tipo);
}

// A subaccount of the major account named as given, as its lookup `hallada`
// (Tfunc::PideSubCuentaPorNomFijo, or the linked company's) answered it, or
// created when missing (inside the unit of work that uses it): its id, or 0.
int subcuentaPee(bool enLigada, int idMayor, const QString &nombre, const qv::db::Answer &hallada) {
    // The lookup was queued earlier and may still be on its way, so it is waited for on the
    // connection that sent it before its id is read.
    qv::db::await(libroPee(enLigada), hallada);
    if (const int hay = Tfunc::IDDeAnswer(hallada); hay > 0) return hay;
    const int id = enLigada ? func->AltaSubCtasEmpresaLigada(idMayor, 0, nombre, false, false, false, false)
                            : func->AltaSubCtas(idMayor, 0, nombre, false, false, false, false);
    // The 0 makes the caller refuse the save with func->MensajeError in its text, and the unit of
    // work is then left without a commit.
    if (id <= 0) return 0;
    // Found again by its fixed name, as the next loan to that company looks for it.
    qv::db::Query q(libroPee(enLigada),
                    QStringLiteral("UPDATE \"catalogo cuentas contables\" SET nomcuentafijo = :n "
                                   "WHERE idcuentacontable = :c AND (nomcuentafijo IS NULL OR nomcuentafijo = '')"));
    // The condition on nomcuentafijo leaves a fixed name that is already there as it was, so the
    // update touches just an account that came without one.
    q.bind(QStringLiteral("n"), nombre);
    q.bind(QStringLiteral("c"), id);
    q.exec();
    return id;
}

// Reads the number back from the book, for a transfer whose creation returned its id and not its
// number: GuardaDeposito needs it as the entry number of the linked lines. Gives 0 when the row is
// not found.
int numeroChequePee(qv::db::Connection &c, int idCheque) {
    qv::db::Query q(c, QStringLiteral("SELECT numcheque FROM cheques WHERE idcheque = :c"));
    q.bind(QStringLiteral("c"), idCheque);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("numcheque")).asInteger();
}

// True when the transfer (cheque) or the deposit voucher is in that book.
bool existePee(qv::db::Connection &c, bool cheque, int id) {
    // The two tables number their rows separately, so the id means nothing without `cheque`.
    // COUNT(*) gives one row even when nothing matches, which is why the value is read without
    // testing for the end.
    qv::db::Query q(c, cheque ? QStringLiteral("SELECT COUNT(*) FROM cheques WHERE idcheque = :i")
                              : QStringLiteral("SELECT COUNT(*) FROM \"fichas deposito\" WHERE idficha = :i"));
    q.bind(QStringLiteral("i"), id);
    q.open();
    return q.value(0).toInt() > 0;
}

// True when the account is an active bank account of the current company
// and branch on that connection.
bool cuentaActivaPee(qv::db::Connection &c, int id) {
    // An account that was not chosen (0) is refused without a query.
    if (id <= 0) return false;
    // Being usable means being in the list Cuentas(c) gives for that connection, so the rule lives
    // there alone. The same id can pass in one book and fail in the other.
    for (const GuardadoPresEntreEmp::CuentaBanco &b : GuardadoPresEntreEmp::Cuentas(c))
        if (b.id == id) return true;
    return false;
}

// The next movement number of a book.
int numMovimientoPee(bool enLigada) {
    // The books have separate sequences, so one operation has a movement number in each. The lines
    // it posts in one book share that book's number.
    return enLigada ? int(qv::db::Numbering::next(ligadaPee(), QStringLiteral("contabilidad"),
                                                  QStringLiteral("nummovimiento")))
                    : func->SiguienteNumMovimiento();
}

// Fills what the lines of an operation have in common; asienta adds the documents and the entry.
// The year and month come from the date, so 15 March 2024 goes to ejercicio 2024, mes 3, and a
// line cannot fall in another period than its date.
Tfunc::MovimientoContable movimientoPee(int numero, bool cargo, int cuenta, Currency importe, const QDate &fecha) {
    Tfunc::MovimientoContable m;
    m.idEmpresa = dbmAdministrativo->IDEmpresa;
    m.numMovimiento = numero;
    m.tipoMovimiento = cargo ? QStringLiteral("Cargo") : QStringLiteral("Abono");
    m.idCuentaContable = cuenta;
    m.importe = importe;
    m.fecha = diaPee(fecha);
    m.ejercicio = fecha.year();
    m.mes = fecha.month();
    return m;
}

}  // namespace

bool GuardadoPresEntreEmp::existeDocumento(qv::db::Connection &c, bool cheque, int id) {
    return existePee(c, cheque, id);
}

// Adds to Mensaje instead of replacing it, so a text already there stays in front. It returns
// false so that a failing step can end with `return falla(...)`. The public operations that use it
// clear Mensaje when they start.
bool GuardadoPresEntreEmp::falla(const QString &texto) {
    Mensaje += texto;
    return false;
}

QVector<GuardadoPresEntreEmp::EmpresaLigada> GuardadoPresEntreEmp::Empresas() {
    QVector<EmpresaLigada> v;
    qv::db::Query q(negocioPee(),
                    QStringLiteral("SELECT idempresaligada, numempresa, cveempresa, nomempresa, servidor, "
                                   "basedatos, usuariobd, passwordbd FROM \"empresas ligadas\" "
                                   "ORDER BY numempresa"));
    for (q.open(); !q.eof(); q.next()) {
        EmpresaLigada e;
        e.id = q.field(QStringLiteral("idempresaligada")).asInteger();
        e.clave = q.field(QStringLiteral("cveempresa")).asString();
        e.nombre = q.field(QStringLiteral("nomempresa")).asString();
        e.servidor = q.field(QStringLiteral("servidor")).asString();
        e.baseDatos = q.field(QStringLiteral("basedatos")).asString();
        e.usuario = q.field(QStringLiteral("usuariobd")).asString();
        // The stored column goes through PasswordConexion, and Conecta hands the result to the
        // connection as it is. The field therefore does not hold the column's text.
        e.password = func->PasswordConexion(q.field(QStringLiteral("passwordbd")).asString());
        v.append(e);
    }
    return v;
}

// Decides whether both books can share one session, and with it one transaction. Only the texts of
// server and database are compared, without outer spaces or case: " Srv1 " equals "srv1". While
// the current company's connection is closed the answer is false.
bool GuardadoPresEntreEmp::MismaBase(const EmpresaLigada &e) {
    const qv::db::Connection &n = negocioPee();
    const auto igual = [](const QString &a, const QString &b) {
        return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    return n.connected() && igual(e.servidor, n.server()) && igual(e.baseDatos, n.database());
}

qv::db::Connection &GuardadoPresEntreEmp::Ligada() {
    return ligadaPee();
}

// Drops the linked company in both of its forms: the flag for a shared session and the connection
// of its own. The current company's connection is not touched, so this can be called in either
// case.
void GuardadoPresEntreEmp::Desconecta() {
    dbmAdministrativo->LigadaEnMismaBase = false;
    dbmAdministrativo->cnnEmpresaLigada.disconnect();
}

// Disconnects before anything else, so a refused or failed attempt does not leave the previous
// linked company reachable under the new one's name.
bool GuardadoPresEntreEmp::Conecta(const EmpresaLigada &e) {
    Desconecta();
    if (e.id <= 0) return false;
    // Both books in one database: one session, so one unit of work holds
    // both halves of every operation.
    if (MismaBase(e)) {
        dbmAdministrativo->LigadaEnMismaBase = true;
        return true;
    }
    qv::db::Connection &c = dbmAdministrativo->cnnEmpresaLigada;
    // The connection was closed by Desconecta, so the user, password, database and server are in
    // place before connect() uses them.
    c.setUser(e.usuario);
    c.setPassword(e.password);
    c.setDatabase(e.baseDatos);
    c.setServer(e.servidor);
    try {
        qv::ui::Espera espera(QStringLiteral("Conectando con la empresa ") + e.nombre);
        c.connect();
    } catch (const qv::db::DbError &x) {
        // Closes what the failed attempt may have left, since other methods take connected() as
        // the sign that the linked book can be read. Mensaje is replaced here, not added to,
        // because empresaValida shows it whole as the refusal.
        c.disconnect();
        Mensaje = QStringLiteral("No se pudo conectar con la empresa %1: %2").arg(e.nombre, x.text());
        return false;
    }
    return c.connected();
}

// The open loans are read from the linked book, where the money received is a creditor's balance.
// A loan paid in full has saldoapagar 0 and drops out. The list does not test whether a creditor
// is tied to a record here: TomaPrestamo looks for that tie.
QVector<GuardadoPresEntreEmp::PrestamoAbierto> GuardadoPresEntreEmp::PrestamosAbiertos() {
    QVector<PrestamoAbierto> v;
    qv::db::Query q(ligadaPee(), QStringLiteral("SELECT idacreedordiverso, idcuentacontable, fecha, totalpagar, "
                                                "numdocumento, saldoapagar, idficha, idbancocuenta, "
                                                "nomcuentacontablebanco FROM vista_acreedores_diversos "
                                                "WHERE estadoficha = 'Activo' AND idempresa = :e AND idsucursal = :s "
                                                "AND saldoapagar > 0 ORDER BY fecha, numdocumento"));
    // The linked book is filtered by the session's own company and branch ids, the same ones the
    // saves write there.
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    for (q.open(); !q.eof(); q.next()) {
        PrestamoAbierto p;
        p.idAcreedorDiverso = q.field(QStringLiteral("idacreedordiverso")).asInteger();
        p.idCuentaContable = q.field(QStringLiteral("idcuentacontable")).asInteger();
        p.fecha = q.field(QStringLiteral("fecha")).asDateTime().date();
        p.totalPagar = q.field(QStringLiteral("totalpagar")).asCurrency();
        p.numDocumento = q.field(QStringLiteral("numdocumento")).asInteger();
        p.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        p.idFicha = q.field(QStringLiteral("idficha")).asInteger();
        p.idBancoCuenta = q.field(QStringLiteral("idbancocuenta")).asInteger();
        p.nomBanco = q.field(QStringLiteral("nomcuentacontablebanco")).asString();
        v.append(p);
    }
    return v;
}

// Fills the loan part of `d` from both books: creditor, balance and paying bank from the linked
// one, debtor from the current one. That part is cleared first, so a false leaves nothing of a
// loan taken before. What the user captured, such as the date and amount, is left alone.
bool GuardadoPresEntreEmp::TomaPrestamo(int idAcreedorDiverso, int idEmpresaLigada, Deposito &d) {
    d.idEmpresaPrestamo = 0;
    d.idAcreedorDiverso = d.idSubCtaAcreedor = d.idBancoPagoLigada = d.idDeudorDiverso = d.idSubCtaDeudor = 0;
    d.nomBancoPagoLigada.clear();
    d.saldo = Currency();
    if (idAcreedorDiverso <= 0 || !ligadaPee().connected()) return false;
    {
        qv::db::Query q(ligadaPee(), QStringLiteral("SELECT idcuentacontable, saldoapagar, idbancocuenta, "
                                                    "nomcuentacontablebanco FROM vista_acreedores_diversos "
                                                    "WHERE idacreedordiverso = :a AND idempresa = :e"));
        q.bind(QStringLiteral("a"), idAcreedorDiverso);
        q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
        q.open();
        if (q.eof()) return false;
        d.idAcreedorDiverso = idAcreedorDiverso;
        d.idSubCtaAcreedor = q.field(QStringLiteral("idcuentacontable")).asInteger();
        d.saldo = q.field(QStringLiteral("saldoapagar")).asCurrency();
        d.idBancoPagoLigada = q.field(QStringLiteral("idbancocuenta")).asInteger();
        d.nomBancoPagoLigada = q.field(QStringLiteral("nomcuentacontablebanco")).asString();
    }
    // Set after the creditor was found, so that ValidaDeposito can tell a loan taken from another
    // linked company by comparing it with the chosen one.
    d.idEmpresaPrestamo = idEmpresaLigada;
    // The withdrawal's record leads from the linked creditor to this company's debtor. The linked
    // company is part of the condition because creditor ids belong to a database: creditor 15 can
    // exist in two linked companies. The LEFT JOIN keeps the record even when its debtor's row is
    // missing, and the account then comes as null.
    qv::db::Query q(negocioPee(),
                    QStringLiteral("SELECT p.iddeudordiv, d.idcuentacontable "
                                   "FROM \"prestamos entre empresas\" p LEFT JOIN \"deudores diversos\" d "
                                   "ON d.iddeudordiverso = p.iddeudordiv WHERE p.idacreedordivempliga = :a "
                                   "AND p.idempresaligada = :l AND p.tipomov = :t AND p.idempresa = :e AND p.pendiente = '' "
                                   "ORDER BY p.idpresentreemp LIMIT 1"));
    q.bind(QStringLiteral("a"), idAcreedorDiverso);
    q.bind(QStringLiteral("l"), idEmpresaLigada);
    q.bind(QStringLiteral("t"), TipoRetiroPee);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    // With no confirmed withdrawal behind the creditor the answer is still true, but both debtor
    // ids stay 0 and ValidaDeposito refuses the loan.
    if (!q.eof()) {
        d.idDeudorDiverso = q.field(QStringLiteral("iddeudordiv")).asInteger();
        const QVariant cuenta = q.field(QStringLiteral("idcuentacontable")).value();
        d.idSubCtaDeudor = cuenta.isNull() ? 0 : cuenta.toInt();
    }
    return true;
}

namespace {

// The month's deposit of the account with the highest number, sent as
// db::queueAnswer sends it: its number (1 when there is none) and its id
// (0 then), read down the deposits' number key.
qv::db::Answer pideNumeroDepositoPee(qv::db::Connection &c, int idBancoCuenta, int ejercicio, int mes) {
    // Gives the highest number in use, not the one after it, because a month's vouchers are
    // gathered in an existing deposit. With deposits 1, 2 and 3 in the month it answers 3 and that
    // deposit's id.
    qv::db::Query q(c, QStringLiteral("SELECT numdeposito AS n, iddeposito FROM depositos WHERE idbancocuenta = :b "
                                      "AND ejercicio = :y AND mes = :m AND numdeposito > 0 AND idempresa = :e "
                                      "AND idsucursal = :s ORDER BY numdeposito DESC LIMIT 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    q.bind(QStringLiteral("b"), idBancoCuenta);
    q.bind(QStringLiteral("y"), ejercicio);
    q.bind(QStringLiteral("m"), mes);
    q.setPlanKept(true);
    return qv::db::queueAnswer(q);
}

// Reads by position: column 0 is the number and column 1 the id, so the order of the SELECT in
// pideNumeroDepositoPee must be kept.
int numeroDepositoDe(const qv::db::Answer &a) {
    return a.rowCount() == 0 ? 1 : int(a.integer(0, 0));
}

// The 0 tells fichaDeposito that the deposit has to be created, with the number 1 that
// numeroDepositoDe gives for the same empty answer.
int idDepositoDe(const qv::db::Answer &a) {
    return a.rowCount() == 0 ? 0 : int(a.integer(0, 1));
}

// A deposit voucher's number within its deposit (as its procedure numbers
// it), sent with the book's movement number and what else the save takes
// ahead (`antes`), left for the unit's next wait on that book.
qv::db::Numbering::Queued pideNumerosFichaPee(bool enLigada, int idDeposito, const std::function<void()> &antes) {
    qv::db::Connection &c = libroPee(enLigada);
    qv::db::Pipeline juntos(c);
    // The sequence is kept per deposit, so the deposit's id has to be known before its voucher can
    // be numbered.
    const qv::db::Numbering::Queued ficha = qv::db::Numbering::queueNext(
        c, QStringLiteral("fichas deposito"), QStringLiteral("numficha"), {{QStringLiteral("iddeposito"), idDeposito}});
    // Runs while the pipeline is open, so what it queues travels with the two numbers. It may be
    // empty, as it is when GuardaDeposito saves.
    if (antes) antes();
    qv::db::Numbering::takeAhead(c, QStringLiteral("contabilidad"), QStringLiteral("nummovimiento"));
    // Nothing is waited for here: the caller holds the queued number and fichaDeposito reads it
    // later with value(). The call therefore belongs inside an open unit of work on that book.
    juntos.leaveForUnit();
    return ficha;
}

}  // namespace

// The same read the withdrawal's save makes, but waited for at once. GuardaRetiro reads the
// deposit again itself, so this number is not passed on to it.
int GuardadoPresEntreEmp::NumeroDeposito(qv::db::Connection &c, int idBancoCuenta, int ejercicio, int mes) {
    const qv::db::Answer a = pideNumeroDepositoPee(c, idBancoCuenta, ejercicio, mes);
    qv::db::await(c, a);
    return numeroDepositoDe(a);
}

// Shows the next number without taking it. The key (account, kind, year and month) has to stay
// equal to the one GuardaRetiro queues, or the proposal would come from another sequence. The
// numbering starts again with each account and month.
int GuardadoPresEntreEmp::TransferenciaPropuesta(int idBancoCuenta, const QDate &fecha) {
    return int(qv::db::Numbering::shown(negocioPee(), QStringLiteral("cheques"), QStringLiteral("numcheque"),
                                        {{QStringLiteral("idbancocuenta"), idBancoCuenta},
                                         {QStringLiteral("tipocheque"), QStringLiteral("Transferencia")},
                                         {QStringLiteral("ejercicio"), fecha.year()},
                                         {QStringLiteral("mes"), fecha.month()}}));
}

// This sequence runs per company and does not restart with the month, unlike the transfers'. Its
// key is the one GuardaRetiro takes ahead for the record.
int GuardadoPresEntreEmp::PolizaPropuesta() {
    return int(qv::db::Numbering::shown(negocioPee(), QStringLiteral("prestamos entre empresas"),
                                        QStringLiteral("numpoliza"),
                                        {{QStringLiteral("idempresa"), dbmAdministrativo->IDEmpresa}}));
}

// The refusal of a check, the field it belongs to kept in CampoError.
QString GuardadoPresEntreEmp::rechaza(Campo c, const QString &t) {
    // Returns the text it was given, so a check records the field and refuses in a single return.
    CampoError = c;
    return t;
}

// The first checks of either save: a linked company chosen and reached;
// false with the refusal in `error`.
bool GuardadoPresEntreEmp::empresaValida(const EmpresaLigada &e, QString &error) {
    // Clears the field left by an earlier check, so that a check that passes does not keep
    // pointing at it. Conecta is tried just when no linked book is open, and the reason it leaves
    // in Mensaje becomes the refusal.
    CampoError = Campo::Ninguno;
    if (e.id <= 0)
        error = rechaza(Campo::Empresa, QStringLiteral("Debe seleccionar correctamente la empresa destino"));
    else if (!ligadaPee().connected() && !Conecta(e))
        error = rechaza(Campo::Empresa, Mensaje);
    else
        return true;
    return false;
}

// The first check that fails ends the validation with its text; an empty text means it passed. The
// linked connection is tested first because later checks read that book. Nothing is written here.
QString GuardadoPresEntreEmp::ValidaDeposito(const Deposito &d) {
    if (QString t; !empresaValida(d.ligada, t)) return t;
    // A loan read from another linked company is not this one's.
    if (d.idDeudorDiverso <= 0 || d.idEmpresaPrestamo != d.ligada.id)
        return rechaza(Campo::Prestamo, QStringLiteral("Falta seleccionar el documento de Deudores"));
    // This account is 0 when TomaPrestamo found the withdrawal's record but its debtor had no
    // account to give.
    if (d.idSubCtaDeudor <= 0)
        return rechaza(Campo::Prestamo, QStringLiteral("No está seleccionada la cuenta de Deudores Diversos"));
    if (d.idAcreedorDiverso <= 0)
        return rechaza(Campo::Prestamo, QStringLiteral("Falta seleccionar el documento de Acreedores"));
    if (d.idSubCtaAcreedor <= 0)
        return rechaza(Campo::Prestamo, QStringLiteral("No está seleccionada la cuenta de Acreedores Diversos"));
    // The payment leaves from the account the loan went into, so that account must still be active
    // in the linked book, while the destination is tested in the current one.
    if (!cuentaActivaPee(ligadaPee(), d.idBancoPagoLigada))
        return rechaza(Campo::Prestamo,
                       QStringLiteral("No está seleccionada correctamente la cuenta de Banco Origen para el pago"));
    if (!cuentaActivaPee(negocioPee(), d.destino.id))
        return rechaza(Campo::Banco,
                       QStringLiteral("No está seleccionada correctamente la cuenta de Banco Destino para el pago"));
    // The limit itself is refused too: the first date accepted is 2 January 1900.
    if (!d.fecha.isValid() || d.fecha <= QDate(1900, 1, 1))
        return rechaza(Campo::Fecha, QStringLiteral("Capture una fecha válida para el depósito"));
    if (d.numDeposito <= 0)
        return rechaza(Campo::NumDeposito, QStringLiteral("No está capturado el número del rep. cobranza"));
    // Zero and negative amounts are both refused, so a payment cannot raise the balance of the
    // loan.
    if (d.importe <= Currency())
        return rechaza(Campo::Importe, QStringLiteral("No está capturado el importe del préstamo para el depósito"));
    // The balance as the linked company holds it now: another user may have
    // paid since the loan was taken.
    Deposito ahora = d;
    // The loan is read again into a copy, which leaves the captured data as it was. With a balance
    // of 1,000.00 a payment of 1,000.00 passes and one of 1,000.01 is refused. A loan that can no
    // longer be found gets the same refusal.
    if (!TomaPrestamo(d.idAcreedorDiverso, d.ligada.id, ahora) || d.importe > ahora.saldo)
        return rechaza(Campo::Importe, QStringLiteral("El importe a pagar es mayor al saldo del préstamo, verifique"));
    // Comes after the test of the date itself, so the period is looked up for a valid date.
    if (const QString t = validaPeriodo(d.fecha); !t.isEmpty()) return rechaza(Campo::Fecha, t);
    return {};
}

// The mark of a record whose linked half is not confirmed yet.
void GuardadoPresEntreEmp::marcaPendiente(int idPresEntreEmp, const QString &pendiente, bool conLaUnidad) {
    // An empty text binds as NULL: a confirmed record is written as such.
    qv::db::Query q(negocioPee(), QStringLiteral("UPDATE \"prestamos entre empresas\" SET pendiente = COALESCE(:p, '') "
                                                 "WHERE idpresentreemp = :i AND idempresa = :e"));
    // The readers ask for pendiente = '', which a NULL would not match. COALESCE turns the null
    // bind back into an empty text, so a confirmed record is found again.
    q.bind(QStringLiteral("p"), pendiente.isEmpty() ? QVariant() : QVariant(pendiente));
    q.bind(QStringLiteral("i"), idPresEntreEmp);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    // One record by its key.
    q.setPlanKept(true);
    // Without conLaUnidad the update runs now and an error appears at this call.
    if (!conLaUnidad) {
        q.exec();
        return;
    }
    // Here the update is just queued on the unit of work the caller has open, so an error can
    // appear as late as its commit. The caller's try block has to cover that commit.
    qv::db::Pipeline envio(negocioPee());
    qv::db::queue(q);
    envio.leaveForUnit();
}

// Takes the current company's half of a record out of its books (its
// transfer or deposit voucher, with what their procedures remove, and the
// record), in one unit of work; false with the reason in Mensaje.
bool GuardadoPresEntreEmp::quitaPropia(const QString &tipoMov, int idCheque, int idFicha, int idPresEntreEmp) {
    // The document and the record go together: a failure returns before commit(), and the
    // transaction is left uncommitted with both still in place.
    try {
        qv::db::Transaction t(negocioPee());
        const bool retiro = tipoMov == TipoRetiroPee;
        const int propio = retiro ? idCheque : idFicha;
        // A document that is no longer in the book is passed over, not reported, so its record can
        // still be removed. EliminarCheque or EliminarFicha is chosen by the kind of movement,
        // because just one of the two ids belongs to this company.
        if (propio > 0 && existePee(negocioPee(), retiro, propio) &&
            (retiro ? func->EliminarCheque(propio) : func->EliminarFicha(propio)) <= 0)
            return falla(func->MensajeError);
        if (TfuncPrestamos().EliminarPresEntreEmp(idPresEntreEmp) <= 0) return falla(func->MensajeError);
        t.commit();
    } catch (const qv::db::DbError &e) {
        return falla(e.text());
    }
    return true;
}

// Runs the steps of a save.  Both books in one database: one unit of work
// holds both halves.  In two databases: the current company's books commit
// first, with the record marked pending; then the linked company's; a
// failing last commit takes the current company's half back, and a record
// that cannot be taken back stays pending, named to the user, until
// TerminaPendiente finishes it.
bool GuardadoPresEntreEmp::enAmbosLibros(const std::function<bool()> &pasos, const QString &tipoMov) {
    // After a failed save the ids would point at rows that were not kept, so they go back to 0
    // before the caller sees the false.
    const auto olvida = [this] {
        IDCheque = IDFicha = IDDeposito = IDDeudorDiverso = IDAcreedorDiverso = IDPresEntreEmp = 0;
        return false;
    };
    if (dbmAdministrativo->LigadaEnMismaBase) {
        try {
            qv::db::Transaction unidad(negocioPee());
            // A step that fails returns with the transaction uncommitted, which drops the writes
            // of both halves together.
            if (!pasos()) return olvida();
            if (AntesDelUltimoCommit) AntesDelUltimoCommit(negocioPee());
            unidad.commit();
        } catch (const qv::db::DbError &e) {
            Mensaje += e.text();
            return olvida();
        }
        return true;
    }
    // Declared outside the try block so that it outlives the current company's transaction: the
    // linked writes must stay open, and still be refusable, after the first commit.
    std::optional<qv::db::Transaction> enLigada;
    try {
        qv::db::Transaction enNegocio(negocioPee());
        // Both transactions are open before the steps run, because the steps write to the two
        // books in turn. A failure up to the first commit leaves neither book changed.
        enLigada.emplace(ligadaPee());
        if (!pasos()) return olvida();
        // The mark is committed with the record, so from its first moment the record says that the
        // linked half is missing. If the program stopped between the two commits, "Alta" would
        // still be there to tell. Polizas and Consulta do not list the operation meanwhile.
        marcaPendiente(IDPresEntreEmp, PendienteAlta, true);
        enNegocio.commit();
    } catch (const qv::db::DbError &e) {
        Mensaje += e.text();
        return olvida();
    }
    try {
        if (AntesDelUltimoCommit) AntesDelUltimoCommit(ligadaPee());
        enLigada->commit();
    } catch (const qv::db::DbError &e) {
        // Ends the linked transaction first, so its writes are dropped before the current
        // company's half is taken back in a new one.
        enLigada.reset();
        Mensaje = e.text() + QStringLiteral(" ");
        // Both document ids are handed over because the kind of movement decides which is this
        // company's: the transfer for "Retiro", the voucher for "Depósito". The other one belongs
        // to the linked book and is not touched.
        const int cheque = IDCheque, ficha = IDFicha, registro = IDPresEntreEmp;
        if (!quitaPropia(tipoMov, cheque, ficha, registro))
            Mensaje += QStringLiteral("La empresa ligada no confirmó su parte y la de esta empresa no se pudo "
                                      "deshacer: la operación queda pendiente y se terminará al abrir la ventana "
                                      "de préstamos entre empresas. ");
        return olvida();
    }
    // Both commits are done, so from here on the save counts as made. A failure to clear the mark
    // becomes a notice and the result stays true, since a false would invite the user to save the
    // same operation twice.
    enLigada.reset();
    try {
        marcaPendiente(IDPresEntreEmp, QString());
    } catch (const qv::db::DbError &e) {
        // Both books hold the operation; the record is confirmed when the
        // window next finishes its pending operations.
        Avisos << e.text() + QStringLiteral(" ") + QStringLiteral("La operación quedó guardada en ambas empresas; su confirmación se terminará al "
                                 "abrir de nuevo la ventana.");
    }
    return true;
}

// Posts one ledger line of a save to the current company's book or the
// linked one's; false with `error` after the book's message.
bool GuardadoPresEntreEmp::asienta(bool enLigada, int numero, const Linea &l, Currency importe, const QDate &fecha,
                                   const QString &error) {
    // One call posts one side of an entry, so the callers pair them under one number. For a loan
    // of 500 the current book gets an abono of 500 to the bank and a cargo of 500 to the debtor,
    // while the linked book gets a cargo of 500 to its bank and an abono of 500 to the creditor.
    Tfunc::MovimientoContable m = movimientoPee(numero, l.cargo, l.cuenta, importe, fecha);
    m.idDocumento = l.idDocumento;
    m.documento = l.documento;
    m.idDocumentoRef = l.idDocumentoRef;
    m.documentoRef = l.documentoRef;
    m.tipoPoliza = l.tipoPoliza;
    m.numPoliza = l.numPoliza;
    m.descripcion = l.descripcion;
    if ((enLigada ? func->AltaContabilidadEmpresaLigada(m) : func->AltaContabilidad(m)) <= 0)
        return falla(func->MensajeError + error);
    return true;
}

// The deposit of one book with its voucher, and the voucher's cargo to the
// bank account: sets IDDeposito and IDFicha, and gives the movement number
// the save's other lines in that book share.
bool GuardadoPresEntreEmp::fichaDeposito(bool enLigada, int numDeposito, int idDeposito, int idBanco, Currency importe,
                                         const QDate &fecha, int &numero, const std::function<void()> &antes,
                                         const qv::db::Numbering::Queued *numeroTomado) {
    // Works in order, since each step needs the id before it: deposit, voucher number, voucher,
    // detail, ledger line. A false leaves the undoing to the transaction that enAmbosLibros
    // opened.
    const TdbmAdministrativo &s = *dbmAdministrativo;
    const int ejercicio = fecha.year(), mes = fecha.month();
    // A positive idDeposito is used as it is, and numDeposito must then be that deposit's own
    // number, because the ledger line carries it. With 0 the deposit is created in the chosen book
    // with that number.
    IDDeposito = idDeposito > 0 ? idDeposito
                 : enLigada
                     ? func->AltaDepositosEmpresaLigada(numDeposito, s.IDEmpresa, s.IDSucursal, idBanco, ejercicio, mes)
                     : func->AltaDepositos(numDeposito, s.IDEmpresa, s.IDSucursal, idBanco, ejercicio, mes);
    // The voucher's sequence is keyed by this id. That is why a number can be taken beforehand for
    // a deposit that already exists, but not for one created just above.
    if (IDDeposito <= 0) return falla(QStringLiteral("No se guardó el depósito. "));
    // The voucher is numbered here (or was, in `numeroTomado`), within its
    // deposit, in one wait with the movement number and what else the save
    // takes ahead: the number is known without reading the voucher back,
    // and the movement's is given without a statement of its own.
    const int numFicha = int(
        (numeroTomado ? *numeroTomado : pideNumerosFichaPee(enLigada, IDDeposito, antes)).value(libroPee(enLigada)));
    IDFicha = enLigada
                  ? func->AltaFichasEmpresaLigada(IDDeposito, s.IDEmpresa, s.IDSucursal, numFicha, diaPee(fecha),
                                                  importe, qv::Rate(), s.NomUsuario, Currency(), Currency(), Currency())
                  : func->AltaFichas(IDDeposito, s.IDEmpresa, s.IDSucursal, numFicha, diaPee(fecha), importe,
                                     qv::Rate(), s.NomUsuario, Currency(), Currency(), Currency());
    if (IDFicha <= 0) return falla(func->MensajeError + QStringLiteral("No se guardó el la ficha de depósito. "));
    // The current company's deposit lists its voucher.
    if (!enLigada && func->AltaDepositosDetalles(IDDeposito, IDFicha) < 0)
        return falla(func->MensajeError + QStringLiteral("Hubo errores en el registro de detalle del depósito"));
    // Set before the cargo is posted and handed back through the reference, so that the caller's
    // abono goes under the same number.
    numero = numMovimientoPee(enLigada);
    return asienta(enLigada, numero,
                   {.cargo = true,
                    .cuenta = idBanco,
                    .idDocumento = IDDeposito,
                    .documento = QStringLiteral("RC"),
                    .idDocumentoRef = IDFicha,
                    .documentoRef = QStringLiteral("Ficha"),
                    .tipoPoliza = QStringLiteral("RC"),
                    .numPoliza = numDeposito,
                    .descripcion = QStringLiteral("Ficha No. %1").arg(numFicha)},
                   importe, fecha, QStringLiteral("No se guardó el movimiento de cargo a la cuenta del banco"));
}

// Saves a loan given to the linked company. The writes are described in `pasos` and none happens
// before enAmbosLibros calls it. They follow the ids: the debtor needs the transfer, the
// transfer's line needs the debtor, the creditor needs the voucher, and the record needs all four.
bool GuardadoPresEntreEmp::GuardaRetiro(const Retiro &r) {
    Mensaje.clear();
    Avisos.clear();
    IDCheque = IDFicha = IDDeposito = IDDeudorDiverso = IDAcreedorDiverso = IDPresEntreEmp = NumPoliza = 0;
    const TdbmAdministrativo &s = *dbmAdministrativo;
    const QString razon = s.RazonSocial;
    const int ejercicio = r.fecha.year(), mes = r.fecha.month();
    // The major accounts as the checks just found them, read once.
    const bool validados = ligadaMayores_ == r.ligada.id;
    // The accounts kept by the checks are used only when they were found for this same linked
    // company. Otherwise, or when one was left at 0, it is looked up by its fixed name.
    const int mayorDeudores = validados && mayorDeudores_ > 0
                                  ? mayorDeudores_
                                  : func->IDCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS"));
    const int mayorAcreedores = validados && mayorAcreedores_ > 0
                                    ? mayorAcreedores_
                                    : func->IDCuentaLigadaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
    // The kept accounts serve one save. Clearing them makes a later save that was not checked
    // first look them up again.
    mayorDeudores_ = mayorAcreedores_ = ligadaMayores_ = 0;
    // Captures by reference, which holds because enAmbosLibros runs it before this method returns.
    const auto pasos = [&] {
        // Drops the text of an earlier operation, which would otherwise appear in this save's
        // failure message.
        func->MensajeError.clear();
        // Both books' subaccounts and the linked company's month's deposit
        // (its number and id) are looked for at once: the linked book's
        // reads go to its server first and are answered while this book
        // waits for its own.
        qv::db::Answer deudorHallado, acreedorHallado, depositoLeido;
        {
            qv::db::Pipeline enLigada(ligadaPee());
            depositoLeido = pideNumeroDepositoPee(ligadaPee(), r.destino.id, ejercicio, mes);
            acreedorHallado = func->PideSubCuentaLigadaPorNomFijo(mayorAcreedores, razon);
            enLigada.leaveForUnit();
        }
        qv::db::sendAhead(ligadaPee());
        // This book's numbers go in its lookup's wait: the transfer's (the
        // next free one unless the clerk typed another than the one shown),
        // the movement's, and the debtor's document and the record's, which
        // every path to the commit takes.
        const bool transferenciaLibre = r.numTransferencia == r.transferenciaPropuesta;
        // With 12 proposed and left unchanged, the number is taken from the sequence and may come
        // out as 13 if 12 has gone. With 20 typed over it, 20 is used and nothing is queued for
        // the transfer, so transferenciaTomada must not be read in that case.
        qv::db::Numbering::Queued transferenciaTomada, movimientoTomado;
        {
            qv::db::Pipeline enNegocio(negocioPee());
            deudorHallado = func->PideSubCuentaPorNomFijo(mayorDeudores, r.ligada.nombre);
            if (transferenciaLibre)
                transferenciaTomada =
                    qv::db::Numbering::queueNext(negocioPee(), QStringLiteral("cheques"), QStringLiteral("numcheque"),
                                                 {{QStringLiteral("idbancocuenta"), r.origen.id},
                                                  {QStringLiteral("tipocheque"), QStringLiteral("Transferencia")},
                                                  {QStringLiteral("ejercicio"), r.fecha.year()},
                                                  {QStringLiteral("mes"), r.fecha.month()}});
            movimientoTomado = qv::db::Numbering::queueNext(negocioPee(), QStringLiteral("contabilidad"),
                                                            QStringLiteral("nummovimiento"));
            qv::db::Numbering::takeAhead(negocioPee(), QStringLiteral("deudores diversos"),
                                         QStringLiteral("numdocumento"),
                                         {{QStringLiteral("idempresa"), s.IDEmpresa},
                                          {QStringLiteral("tipodeudor"), QStringLiteral("Deudor Div")},
                                          {QStringLiteral("seriedoc"), QString()}});
            qv::db::Numbering::takeAhead(negocioPee(), QStringLiteral("prestamos entre empresas"),
                                         QStringLiteral("numpoliza"), {{QStringLiteral("idempresa"), s.IDEmpresa}});
            enNegocio.finish();
        }
        // In each book the subaccount carries the name of the other party: here the debtor is the
        // linked company, and in the linked book the creditor is this company's RazonSocial.
        const int idSubCtaDeudor = subcuentaPee(false, mayorDeudores, r.ligada.nombre, deudorHallado);
        if (idSubCtaDeudor <= 0)
            return falla(func->MensajeError +
                         QStringLiteral("No se pudo dar de alta la subcuenta de Deudores Diversos"));
        const int idSubCtaAcreedor = subcuentaPee(true, mayorAcreedores, razon, acreedorHallado);
        if (idSubCtaAcreedor <= 0)
            return falla(func->MensajeError +
                         QStringLiteral("No se pudo dar de alta la subcuenta de Acreedores Diversos"));
        // The month's deposit there already: the linked company's voucher
        // number, its movement's and its creditor's go to its server now and
        // are answered while this book writes.
        qv::db::await(ligadaPee(), depositoLeido);
        // Number and id come from one answer, so they speak of the same deposit. In a month
        // without deposits they are 1 and 0, and fichaDeposito creates deposit 1.
        const int numDeposito = numeroDepositoDe(depositoLeido);
        const int idDepositoLigada = idDepositoDe(depositoLeido);
        // The creditor's document number goes in the wait of the voucher's.
        const auto acreedor = [&] {
            qv::db::Numbering::takeAhead(ligadaPee(), QStringLiteral("acreedores diversos"),
                                         QStringLiteral("numdocumento"), {{QStringLiteral("idempresa"), s.IDEmpresa}});
        };
        std::optional<qv::db::Numbering::Queued> fichaLigada;
        // Only an existing deposit has the id that the voucher's numbering needs. Without one,
        // fichaLigada stays empty and fichaDeposito asks for the numbers itself once it has
        // created the deposit, running `acreedor` then.
        if (idDepositoLigada > 0) {
            fichaLigada = pideNumerosFichaPee(true, idDepositoLigada, acreedor);
            qv::db::sendAhead(ligadaPee());
        }

        // The current company: the transfer, its bank abono, the debtor and
        // the line that pays it, and the debtor's cargo.
        Tfunc::Cheque ch;
        ch.idEmpresa = s.IDEmpresa;
        ch.idSucursal = s.IDSucursal;
        ch.idBancoCuenta = r.origen.id;
        ch.tipoCheque = QStringLiteral("Transferencia");
        // The number shown is a proposal: the save took the next free one.
        const int numTransferencia = transferenciaLibre ? int(transferenciaTomada.value()) : r.numTransferencia;
        // The same number goes to the transfer and, as numPoliza, to both ledger lines of this
        // book, so the entry can be matched with its transfer.
        ch.numCheque = numTransferencia;
        ch.fecha = diaPee(r.fecha);
        ch.totalCheque = r.importe;
        ch.beneficiario = r.ligada.nombre;
        ch.descripcion = QStringLiteral("Préstamo");
        ch.usuario = s.NomUsuario;
        ch.idBancoSATDest = r.origen.idBanco;
        ch.numCtaDest = r.destino.texto;
        ch.tipoCambio = qv::Rate();
        IDCheque = func->AltaCheques(ch);
        if (IDCheque <= 0) return falla(func->MensajeError + QStringLiteral("Hubo errores en el registro del cheque"));
        // The one movement number for both lines of the current company's book; the linked book's
        // is `l`, given by fichaDeposito.
        const int n = int(movimientoTomado.value());
        const int idTipoOperacion =
            qv::data::catalogos::tipoOperacion(negocioPee(), QStringLiteral("Préstamos a otros"));
        // The user is told just when a number was shown, was left unchanged and turned out to be
        // taken: 12 proposed, 13 saved. A number typed by hand gives no notice.
        if (r.transferenciaPropuesta > 0 && transferenciaLibre && numTransferencia != r.transferenciaPropuesta)
            Avisos << qv::db::Numbering::takenNotice(r.transferenciaPropuesta, numTransferencia,
                                                     QStringLiteral("la transferencia"));
        if (!asienta(false, n,
                     {.cargo = false,
                      .cuenta = r.origen.id,
                      .idDocumento = IDCheque,
                      .documento = QStringLiteral("CH"),
                      .idDocumentoRef = IDCheque,
                      .documentoRef = QStringLiteral("CH"),
                      .tipoPoliza = QStringLiteral("Tran"),
                      .numPoliza = numTransferencia,
                      .descripcion = QStringLiteral("Préstamo")},
                     r.importe, r.fecha, QStringLiteral("No se guardó el movimiento de abono a la cuenta de banco")))
            return false;
        // The debtor comes after the transfer because it stores IDCheque. The transfer's line
        // comes after the debtor because it stores both ids.
        IDDeudorDiverso = func->AltaDeudoresDiversos(s.IDEmpresa, s.IDSucursal, idSubCtaDeudor, 0, QString(), 0,
                                                     ejercicio, mes, diaPee(r.fecha), r.importe, IDCheque, 0, QString(),
                                                     QStringLiteral("Deudor Div"));
        if (IDDeudorDiverso <= 0) return falla(func->MensajeError);
        Tfunc::ChequeDetalle cd;
        cd.idCheque = IDCheque;
        cd.idDeudorDiv = IDDeudorDiverso;
        cd.idCuentaContable = idSubCtaDeudor;
        cd.cantidadPagada = r.importe;
        cd.idTipoOperacion = idTipoOperacion;
        cd.referencia = QStringLiteral("Prés. Otros: ") + r.ligada.nombre;
        if (func->AltaChequesDetalles(cd) <= 0) return falla(func->MensajeError);
        if (!asienta(false, n,
                     {.cargo = true,
                      .cuenta = idSubCtaDeudor,
                      .idDocumento = IDDeudorDiverso,
                      .documento = QStringLiteral("Pres Otros"),
                      .idDocumentoRef = IDCheque,
                      .documentoRef = QStringLiteral("CH"),
                      .tipoPoliza = QStringLiteral("Tran"),
                      .numPoliza = numTransferencia,
                      .descripcion = QStringLiteral("Prés. Otros: ") + r.ligada.nombre},
                     r.importe, r.fecha,
                     QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Préstamos a otros. ")))
            return false;
        // The exchange-rate adjustment of the new transfer, refreshed as
        // every payment's is.
        if (func->ModAjusteFichaCH(0, IDCheque) <= 0) return falla(func->MensajeError);

        // The linked company: the month's deposit with a voucher, its bank
        // cargo, the creditor and the line that collects it, and its abono.
        int l = 0;
        // Comes before the creditor because it sets IDFicha, which the creditor, its line and the
        // record store. A null last argument means that no voucher number was taken beforehand.
        if (!fichaDeposito(true, numDeposito, idDepositoLigada, r.destino.id, r.importe, r.fecha, l, acreedor,
                           fichaLigada ? &*fichaLigada : nullptr))
            return false;
        // The creditor mirrors the debtor of the other book with the same date and amount. Its
        // currency is that of the account that receives the money.
        IDAcreedorDiverso = func->AltaAcreedoresDiversosEmpresaLigada(
            s.IDEmpresa, s.IDSucursal, idSubCtaAcreedor, 0, 0, ejercicio, mes, diaPee(r.fecha), r.importe, s.NomUsuario,
            IDFicha, 0, QString(), r.destino.idMoneda, qv::Rate(), Currency());
        if (IDAcreedorDiverso <= 0) return falla(func->MensajeError);
        Tfunc::FichaDetalle fd;
        fd.idFicha = IDFicha;
        fd.idAcreedorDiv = IDAcreedorDiverso;
        fd.idCuentaContable = idSubCtaAcreedor;
        fd.cantidadPagada = r.importe;
        fd.idCobranza = cobranzaPee(ligadaPee(), QStringLiteral("Préstamos externos"));
        fd.descripcion = QStringLiteral("Prés. Ext: ") + razon;
        fd.numCtaOrig = r.origen.texto;
        if (func->AltaFichasDetallesEmpresaLigada(fd) <= 0)
            return falla(func->MensajeError +
                         QStringLiteral("Hubo errores al guardar el detalle de préstamo en la ficha de depósito. "));
        if (!asienta(true, l,
                     {.cargo = false,
                      .cuenta = idSubCtaAcreedor,
                      .idDocumento = IDAcreedorDiverso,
                      .documento = QStringLiteral("Pres ext"),
                      .idDocumentoRef = IDFicha,
                      .documentoRef = QStringLiteral("Ficha"),
                      .tipoPoliza = QStringLiteral("RC"),
                      .numPoliza = numDeposito,
                      .descripcion = QStringLiteral("Prés. Ext: ") + razon},
                     r.importe, r.fecha, QStringLiteral("No se guardó el movimiento de Préstamos externos. ")))
            return false;

        // The record that ties both books together, numbered here.
        TfuncPrestamos::PresEntreEmp pe;
        // Holds the ids of both halves: the plain fields are rows of this company, those with
        // EmpLiga in their names rows of the linked one. TomaPrestamo later goes from
        // idAcreedDivEmpLiga to idDeudorDiv to find the debtor a payment belongs to.
        pe.idEmpresaLigada = r.ligada.id;
        pe.tipoMov = TipoRetiroPee;
        pe.idCheque = IDCheque;
        pe.idDeudorDiv = IDDeudorDiverso;
        pe.idFichaEmpLiga = IDFicha;
        pe.idAcreedDivEmpLiga = IDAcreedorDiverso;
        pe.fecha = diaPee(r.fecha);
        // Written last, when the ids it stores exist. With two databases enAmbosLibros needs the
        // id it returns to mark the record as pending.
        IDPresEntreEmp = TfuncPrestamos().AltaPresEntreEmp(pe);
        if (IDPresEntreEmp <= 0) return falla(func->MensajeError);
        return true;
    };
    return enAmbosLibros(pasos, TipoRetiroPee);
}

// Saves a payment received from the linked company. No debtor or creditor is created: the payment
// is added to those TomaPrestamo found, so `d` must have passed ValidaDeposito. The documents are
// the reverse of a loan's, with the voucher in this book and the transfer in the linked one.
bool GuardadoPresEntreEmp::GuardaDeposito(const Deposito &d) {
    Mensaje.clear();
    Avisos.clear();
    IDCheque = IDFicha = IDDeposito = IDPresEntreEmp = NumPoliza = 0;
    const TdbmAdministrativo &s = *dbmAdministrativo;
    const QString razon = s.RazonSocial;
    const auto pasos = [&] {
        // The current company: the deposit voucher, its bank cargo, the
        // debtor's payment and the line that collects it, and its abono.
        int n = 0;
        // The 0 makes fichaDeposito register the deposit under the captured number instead of
        // using a known id. No number is taken ahead, so the voucher's is asked for inside, and
        // `n` comes back for the abono below.
        if (!fichaDeposito(false, d.numDeposito, 0, d.destino.id, d.importe, d.fecha, n)) return false;
        // The payment row needs IDFicha, so it follows the voucher. Its own id is needed twice
        // further on, in the voucher's line and in the record.
        const int registro =
            func->AltaDeudoresDiversosRegistro(d.idDeudorDiverso, diaPee(d.fecha), QStringLiteral("Abono"),
                                               QStringLiteral("Ficha"), d.importe, 0, IDFicha, 0, 0);
        if (registro <= 0) return falla(func->MensajeError);
        Tfunc::FichaDetalle fd;
        fd.idFicha = IDFicha;
        fd.idDeudorDiv = d.idDeudorDiverso;
        fd.idDeudorDivRegistro = registro;
        fd.idCuentaContable = d.idSubCtaDeudor;
        fd.cantidadPagada = d.importe;
        fd.idCobranza = cobranzaPee(negocioPee(), QStringLiteral("Pagos de otros"));
        fd.descripcion = QStringLiteral("Pago Otros: ") + d.ligada.nombre;
        fd.numCtaOrig = d.nomBancoPagoLigada;
        if (func->AltaFichasDetalles(fd) <= 0)
            return falla(func->MensajeError +
                         QStringLiteral("Hubo errores al guardar el detalle del pago del préstamo en la ficha de "
                                        "depósito. "));
        // Closes the entry fichaDeposito began: for a payment of 5,000 the bank has the cargo of
        // 5,000 and the debtor's account gets the abono of 5,000 under the same `n`.
        if (!asienta(false, n,
                     {.cargo = false,
                      .cuenta = d.idSubCtaDeudor,
                      .idDocumento = d.idDeudorDiverso,
                      .documento = QStringLiteral("Pagos Otros"),
                      .idDocumentoRef = IDFicha,
                      .documentoRef = QStringLiteral("Ficha"),
                      .tipoPoliza = QStringLiteral("RC"),
                      .numPoliza = d.numDeposito,
                      .descripcion = QStringLiteral("Pago Otros: ") + d.ligada.nombre},
                     d.importe, d.fecha, QStringLiteral("No se guardó el movimiento de pago de los préstamos. ")))
            return false;
        // The adjustment of the current company's own deposit voucher: the
        // linked company's transfer is not in these books.
        if (func->ModAjusteFichaCH(IDFicha, 0) <= 0) return falla(func->MensajeError);

        // The linked company: the transfer out of the account the loan went
        // into, its bank abono, the creditor's payment and its line, and
        // the creditor's cargo.
        Tfunc::Cheque ch;
        ch.idEmpresa = s.IDEmpresa;
        ch.idSucursal = s.IDSucursal;
        ch.idBancoCuenta = d.idBancoPagoLigada;
        ch.tipoCheque = QStringLiteral("Transferencia");
        ch.fecha = diaPee(d.fecha);
        ch.totalCheque = d.importe;
        ch.beneficiario = razon;
        ch.descripcion = QStringLiteral("Pago del préstamo");
        ch.usuario = s.NomUsuario;
        ch.numCtaDest = d.destino.texto;
        ch.tipoCambio = qv::Rate();
        // No numCheque was set in `ch`: the number comes from the linked book and is read back
        // just below.
        IDCheque = func->AltaChequesEmpresaLigada(ch);
        if (IDCheque <= 0)
            return falla(func->MensajeError + QStringLiteral("Hubo errores en el registro del cheque del pago"));
        const int t = numeroChequePee(ligadaPee(), IDCheque);
        // Taken from the linked book's own sequence. Its two lines share `l` as this company's
        // share `n`, and the two numbers need not be equal.
        const int l = numMovimientoPee(true);
        if (!asienta(true, l,
                     {.cargo = false,
                      .cuenta = d.idBancoPagoLigada,
                      .idDocumento = IDCheque,
                      .documento = QStringLiteral("CH"),
                      .idDocumentoRef = IDCheque,
                      .documentoRef = QStringLiteral("CH"),
                      .tipoPoliza = QStringLiteral("Tran"),
                      .numPoliza = t,
                      .descripcion = QStringLiteral("Pago del préstamo")},
                     d.importe, d.fecha,
                     QStringLiteral("No se guardó el movimiento de abono a la cuenta de banco del pago")))
            return false;
        // Lowers the creditor's balance in the linked book as the debtor's payment does here, with
        // the same date and amount. It stores IDCheque, so the transfer has to exist first.
        const int registroLigada = func->AltaAcreedoresDiversosRegistroEmpresaLigada(
            d.idAcreedorDiverso, diaPee(d.fecha), QStringLiteral("Abono"), QStringLiteral("Cheque"), d.importe,
            IDCheque, 0, 0, s.NomUsuario);
        if (registroLigada <= 0) return falla(func->MensajeError);
        Tfunc::ChequeDetalle cd;
        cd.idCheque = IDCheque;
        cd.idAcreedorDiv = d.idAcreedorDiverso;
        cd.idAcreedorDivReg = registroLigada;
        cd.idCuentaContable = d.idSubCtaAcreedor;
        cd.cantidadPagada = d.importe;
        cd.idTipoOperacion = tipoOperacionPee(ligadaPee(), QStringLiteral("Pago a terceros"));
        cd.referencia = QStringLiteral("Pago a Ter. : ") + razon;
        if (func->AltaChequesDetallesEmpresaLigada(cd) <= 0) return falla(func->MensajeError);
        if (!asienta(true, l,
                     {.cargo = true,
                      .cuenta = d.idSubCtaAcreedor,
                      .idDocumento = d.idAcreedorDiverso,
                      .documento = QStringLiteral("Pres Ter"),
                      .idDocumentoRef = IDCheque,
                      .documentoRef = QStringLiteral("CH"),
                      .tipoPoliza = QStringLiteral("Tran"),
                      .numPoliza = t,
                      .descripcion = QStringLiteral("Pago a Ter. : ") + razon},
                     d.importe, d.fecha,
                     QStringLiteral("No se guardó el movimiento de cargo a la subcuenta de Acreedores Diversos. ")))
            return false;

        TfuncPrestamos::PresEntreEmp pe;
        pe.idEmpresaLigada = d.ligada.id;
        pe.tipoMov = TipoDepositoPee;
        // The reverse of a withdrawal's record: the voucher is this company's and the transfer the
        // linked one's. It also stores the id of the payment row in each book, since the debtor
        // and creditor may have several payments.
        pe.idFicha = IDFicha;
        pe.idDeudorDiv = d.idDeudorDiverso;
        pe.idDeudorDivReg = registro;
        pe.idChequeEmpLiga = IDCheque;
        pe.idAcreedDivEmpLiga = d.idAcreedorDiverso;
        pe.idAcreedDivRegEmpLiga = registroLigada;
        pe.fecha = diaPee(d.fecha);
        IDPresEntreEmp = TfuncPrestamos().AltaPresEntreEmp(pe);
        if (IDPresEntreEmp <= 0) return falla(func->MensajeError);
        return true;
    };
    return enAmbosLibros(pasos, TipoDepositoPee);
}

// Lists the entry numbers of one kind of movement in a month. Operations still pending are left
// out, as Consulta would not find them either; the mark is read from the table itself through the
// inner SELECT.
QVector<int> GuardadoPresEntreEmp::Polizas(int ejercicio, int mes, const QString &tipoMov) {
    QVector<int> v;
    qv::db::Query q(negocioPee(),
                    QStringLiteral("SELECT numpoliza FROM vista_prestamos_entre_empresas "
                                   "WHERE idempresa = :e AND ejercicio = :y AND mes = :m AND tipomov = :t "
                                   "AND idpresentreemp IN (SELECT idpresentreemp FROM \"prestamos entre empresas\" "
                                   "WHERE pendiente = '') ORDER BY numpoliza"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("y"), ejercicio);
    q.bind(QStringLiteral("m"), mes);
    q.bind(QStringLiteral("t"), tipoMov);
    for (q.open(); !q.eof(); q.next()) v.append(q.field(QStringLiteral("numpoliza")).asInteger());
    return v;
}

bool GuardadoPresEntreEmp::Consulta(int ejercicio, int mes, const QString &tipoMov, int numPoliza, Registro &r) {
    // Emptied first, so a false leaves no data of an operation shown before, and Elimina would
    // refuse such a record for its id of 0.
    r = Registro{};
    if (numPoliza <= 0) return false;
    qv::db::Query q(negocioPee(),
                    QStringLiteral("SELECT idpresentreemp, idempresaligada, fecha, numpoliza, idcheque, "
                                   "idbancocuentach, numcheque, totalcheque, idficha, idbancocuentaficha, "
                                   "totalficha, idfichaempliga, idchequeempliga "
                                   "FROM vista_prestamos_entre_empresas WHERE idempresa = :e "
                                   "AND ejercicio = :y AND mes = :m AND tipomov = :t AND numpoliza = :n "
                                   "AND idpresentreemp IN (SELECT idpresentreemp FROM \"prestamos entre empresas\" "
                                   "WHERE pendiente = '') ORDER BY idpresentreemp LIMIT 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("y"), ejercicio);
    q.bind(QStringLiteral("m"), mes);
    q.bind(QStringLiteral("t"), tipoMov);
    q.bind(QStringLiteral("n"), numPoliza);
    q.open();
    if (q.eof()) return false;
    // A movement has no value in the columns of the document it lacks, and those nulls are read as
    // 0, the value the rest of the class takes for "none". It reads the query's current row, so it
    // serves just while `q` is on it.
    const auto entero = [&q](const char *c) {
        const QVariant v = q.field(QString::fromLatin1(c)).value();
        return v.isNull() ? 0 : v.toInt();
    };
    const auto importe = [&q](const char *c) {
        const QVariant v = q.field(QString::fromLatin1(c)).value();
        return v.isNull() ? Currency() : q.field(QString::fromLatin1(c)).asCurrency();
    };
    r.tipoMov = tipoMov;
    r.idPresEntreEmp = entero("idpresentreemp");
    r.idEmpresaLigada = entero("idempresaligada");
    r.fecha = q.field(QStringLiteral("fecha")).asDateTime().date();
    r.numPoliza = entero("numpoliza");
    const bool retiro = tipoMov == TipoRetiroPee;
    // The id of the other kind of document is forced to 0, so a withdrawal cannot carry a voucher
    // of this company into Elimina, nor a deposit a transfer. Bank and amount are taken from the
    // same document as the id.
    r.idCheque = retiro ? entero("idcheque") : 0;
    r.idFicha = retiro ? 0 : entero("idficha");
    r.idBanco = retiro ? entero("idbancocuentach") : entero("idbancocuentaficha");
    r.numCheque = entero("numcheque");
    r.importe = retiro ? importe("totalcheque") : importe("totalficha");
    // Both linked ids are copied as the view gives them. Elimina uses the voucher's for a
    // withdrawal and the transfer's for a deposit.
    r.idFichaLigada = entero("idfichaempliga");
    r.idChequeLigada = entero("idchequeempliga");
    return true;
}

// The bank account a loan went into in the linked book. The 0 covers three cases alike: no
// voucher, no connection, and a voucher that is not in that book.
int GuardadoPresEntreEmp::BancoFichaLigada(int idFicha) {
    if (idFicha <= 0 || !ligadaPee().connected()) return 0;
    qv::db::Query q(ligadaPee(), QStringLiteral("SELECT idbancocuenta FROM vista_fichas_deposito WHERE idficha = :f "
                                                "AND idempresa = :e"));
    q.bind(QStringLiteral("f"), idFicha);
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.open();
    return q.eof() ? 0 : q.field(QStringLiteral("idbancocuenta")).asInteger();
}

// Deletes an operation that Consulta loaded. The ids, the connection and the period are checked
// before a row is touched, so a refusal there changes neither book.
bool GuardadoPresEntreEmp::Elimina(const Registro &r) {
    Mensaje.clear();
    const bool retiro = r.tipoMov == TipoRetiroPee;
    if (r.idPresEntreEmp <= 0)
        return falla(retiro ? QStringLiteral("Consulte correctamente la póliza de préstamo retiro")
                            : QStringLiteral("Consulte correctamente la póliza de préstamo depósito"));
    // For a withdrawal with transfer 40 here and voucher 71 there, propio is 40 and deLigada 71.
    // Both must be known, because deleting one half alone would leave the books of the two
    // companies in disagreement.
    const int propio = retiro ? r.idCheque : r.idFicha, deLigada = retiro ? r.idFichaLigada : r.idChequeLigada;
    if (propio <= 0)
        return falla(retiro ? QStringLiteral("No está seleccionado correctamente el movimiento de retiro")
                            : QStringLiteral("No está seleccionado correctamente el movimiento de depósito"));
    if (deLigada <= 0)
        return falla(retiro ? QStringLiteral("No está seleccionado correctamente el movimiento de entrada a la empresa "
                                             "ligada")
                            : QStringLiteral("No está seleccionado correctamente el movimiento de salida de la empresa "
                                             "ligada"));
    if (!ligadaPee().connected()) return falla(QStringLiteral("No hay conexión con la empresa ligada. "));
    // The deletion changes both books, so the month has to be open in both; one closed month is
    // enough to refuse.
    if (mesCerrado(negocioPee(), r.fecha.year(), r.fecha.month()) ||
        mesCerrado(ligadaPee(), r.fecha.year(), r.fecha.month()))
        return falla(QStringLiteral("Ya está cerrado el mes, no se puede eliminar el préstamo. "));
    // The three steps share one form: a result above 0 gives true, and otherwise falla keeps the
    // reason and gives false, so they can be chained and stop at the first failure.
    const auto borraPropia = [&] {
        return (retiro ? func->EliminarCheque(propio) : func->EliminarFicha(propio)) > 0 || falla(func->MensajeError);
    };
    const auto borraLigada = [&] {
        return (retiro ? func->EliminarFichaEmpresaLigada(deLigada) : func->EliminarChequeEmpresaLigada(deLigada)) > 0 ||
               falla(func->MensajeError);
    };
    const auto borraRegistro = [&] {
        return TfuncPrestamos().EliminarPresEntreEmp(r.idPresEntreEmp) > 0 || falla(func->MensajeError);
    };
    if (dbmAdministrativo->LigadaEnMismaBase) {
        try {
            qv::db::Transaction unidad(negocioPee());
            // The record goes last, after both documents. A failure in one of the three leaves the
            // transaction uncommitted, and the operation stays whole.
            if (!borraPropia() || !borraLigada() || !borraRegistro()) return false;
            if (AntesDelUltimoCommit) AntesDelUltimoCommit(negocioPee());
            unidad.commit();
        } catch (const qv::db::DbError &e) {
            return falla(e.text());
        }
        return true;
    }
    // Two databases: the current company's half goes first, the record kept
    // and marked as a pending deletion; then the linked half.  When the
    // linked commit fails the record stays pending and TerminaPendiente
    // takes the linked half out later: the deletion can always be finished.
    std::optional<qv::db::Transaction> enLigada;
    try {
        qv::db::Transaction enNegocio(negocioPee());
        enLigada.emplace(ligadaPee());
        if (!borraPropia()) return false;
        // Committed together with the removal of this company's document, so there is no moment
        // when that half is gone without a record of what is still to be done. It runs before the
        // linked deletion is tried.
        marcaPendiente(r.idPresEntreEmp, PendienteBaja);
        // The linked rows are deleted before this book commits, so an ordinary refusal there still
        // leaves both books as they were. Only the linked commit itself can fail later.
        if (!borraLigada()) return false;
        enNegocio.commit();
    } catch (const qv::db::DbError &e) {
        return falla(e.text());
    }
    try {
        if (AntesDelUltimoCommit) AntesDelUltimoCommit(ligadaPee());
        enLigada->commit();
    } catch (const qv::db::DbError &e) {
        // Unlike a failed save, nothing is put back here: the document of this company is gone for
        // good, and the record marked "Baja" keeps the linked id for finishing the deletion.
        enLigada.reset();
        return falla(e.text() + QStringLiteral(" Se eliminó el movimiento de esta empresa; la empresa ligada no "
                                               "confirmó el suyo y la eliminación queda pendiente: se terminará al "
                                               "abrir la ventana de préstamos entre empresas. "));
    }
    enLigada.reset();
    try {
        // A unit of its own, after both documents are gone. If it fails, the record stays marked
        // "Baja", so Polizas and Consulta do not offer the operation again.
        qv::db::Transaction t(negocioPee());
        if (!borraRegistro()) return false;
        t.commit();
    } catch (const qv::db::DbError &e) {
        return falla(e.text());
    }
    return true;
}
