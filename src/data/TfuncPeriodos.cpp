// The checks every saving window runs before it writes a period's data.
#include "data/Tfunc.h"

#include "data/TdbmAdministrativo.h"
#include "data/TfuncBusquedas.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"

#include <algorithm>

namespace {

// Decides whether a year, a month or a movement is acceptable for saving and gathers the reasons
// against it as text. The mensajes functions build the texts; the Valida functions for year, month
// and period put them in MensajeError, replacing what was there, and return true when nothing was
// objected. The balance check has two steps: PideCargosAbonos queues the question and
// CuadranCargosAbonos draws the verdict later. Settings and the company id come through login(),
// which throws std::logic_error when the central data module does not exist.
const TdbmAdministrativo &login() {
    if (!dbmAdministrativo) throw std::logic_error("El módulo de datos central no está creado.");
    return *dbmAdministrativo;
}

}  // namespace

// Months are closed per company: another company of the same firm database
// keeps its own months.
const char *const sqlMesCerrado =
    "SELECT cerrado FROM \"mes cierres\" WHERE idempresa = :idempresa AND ejercicio = :ejercicio AND mes = :mes";

// The names bound here must match the placeholders of sqlMesCerrado; the two change together.
void bindMesCerrado(qv::db::Query &q, int idEmpresa, int ejercicio, int mes) {
    q.bind(QStringLiteral("idempresa"), idEmpresa)
        .bind(QStringLiteral("ejercicio"), ejercicio)
        .bind(QStringLiteral("mes"), mes);
}

bool Tfunc::MesCerrado(int ejercicio, int mes) {
    qv::db::Query q(Conexion(), QString::fromLatin1(sqlMesCerrado));
    bindMesCerrado(q, login().IDEmpresa, ejercicio, mes);
    q.open();
    return q.field(QStringLiteral("cerrado")).asBoolean();
}

QString Tfunc::mensajesEjercicio(int ejercicio) const {
    const TdbmAdministrativo &l = login();
    // Without a year the other checks make no sense, so this message is returned alone.
    if (ejercicio <= 0) return QStringLiteral("No está seleccionado el ejercicio. ");
    QString m;
    const int actual = hoy().year();
    // The setting lifts this check alone; the range below still applies to a future year.
    if (!l.PasarEjercicioActual && ejercicio > actual)
        m += QStringLiteral("El ejercicio no debe ser mayor al actual. ");
    // The stored range never shuts out the year being worked in.
    const int minimo = std::min(l.EjercicioMin, actual), maximo = std::max(l.EjercicioMax, actual);
    // Both messages can appear together. With a stored range of 2015 to 2020 and 2025 as the
    // current year, the range becomes 2015 to 2025: 2026 fails both checks when future years are
    // not allowed, while 2014 fails just this one.
    if (ejercicio < minimo || ejercicio > maximo)
        m += QStringLiteral("El ejercicio debe estar en un rango entre: %1 y %2. ").arg(minimo).arg(maximo);
    return m;
}

QString Tfunc::mensajesMes(int mes) const {
    QString m;
    // A month of 0 or less collects both messages, while 13 gets just the second.
    if (mes <= 0) m += QStringLiteral("No está seleccionado el mes. ");
    if (mes < 1 || mes > 12) m += QStringLiteral("Capture un mes válido. ");
    return m;
}

bool Tfunc::ValidaEjercicio(int ejercicio) {
    MensajeError = mensajesEjercicio(ejercicio);
    return MensajeError.isEmpty();
}

bool Tfunc::ValidaMes(int mes) {
    MensajeError = mensajesMes(mes);
    return MensajeError.isEmpty();
}

bool Tfunc::ValidaPeriodoAbierto(int ejercicio, int mes) {
    // The closed flag is queried before the year and month are checked. A caller that already has
    // the flag can use the other form and spare this query.
    return ValidaPeriodoAbierto(ejercicio, mes, MesCerrado(ejercicio, mes));
}

bool Tfunc::ValidaPeriodoAbierto(int ejercicio, int mes, bool mesCerrado) {
    // Every check runs, so the user sees all the problems at once.
    MensajeError = mensajesEjercicio(ejercicio) + mensajesMes(mes);
    bool ok = MensajeError.isEmpty();
    // The year and month are tested again because the messages above do not stop the function, and
    // QDate needs a valid month.
    if (!login().PasarEjercicioActual && ejercicio > 0 && mes >= 1 && mes <= 12) {
        const QDate today = hoy();
        // First day, plus a month, minus a day gives the month's last day: February 2024 goes to 1
        // March and back to 29 February.
        const QDate periodEnd = QDate(ejercicio, mes, 1).addMonths(1).addDays(-1);
        const QDate currentEnd = QDate(today.year(), today.month(), 1).addMonths(1).addDays(-1);
        // Comparing month ends keeps the whole current month open. On 10 March, March compares
        // equal and passes, while April is refused.
        if (periodEnd > currentEnd) {
            MensajeError += QStringLiteral("La fecha es mayor a la fecha actual, verifique. ");
            ok = false;
        }
    }
    if (mesCerrado) {
        MensajeError += QStringLiteral("Ya está cerrado el mes, no puede agregar más información. ");
        ok = false;
    }
    return ok;
}

bool Tfunc::ValidaCargosAbonos(int numMovimiento, qv::Currency &diferencia, qv::Currency cargoPendiente,
                               qv::Currency abonoPendiente, qv::Currency ajuste) {
    return CuadranCargosAbonos(PideCargosAbonos(numMovimiento), diferencia, cargoPendiente, abonoPendiente, ajuste);
}

// Queues the sums without reading them, so the answer may still be pending on return. Lines that
// are neither CARGO nor ABONO count as 0 in both sums.
qv::db::Answer Tfunc::PideCargosAbonos(int numMovimiento) {
    qv::db::Query q(
        Conexion(),
        QStringLiteral("SELECT SUM(CASE WHEN UPPER(TRIM(tipomovimiento)) = 'CARGO' THEN importe ELSE 0 END) "
                       "AS cargo, "
                       "SUM(CASE WHEN UPPER(TRIM(tipomovimiento)) = 'ABONO' THEN importe ELSE 0 END) "
                       "AS abono FROM vista_contabilidad "
                       "WHERE idempresa = :idempresa AND nummovimiento = :nummovimiento"));
    q.setPlanKept(true);
    q.bind(QStringLiteral("idempresa"), login().IDEmpresa).bind(QStringLiteral("nummovimiento"), numMovimiento);
    qv::db::Pipeline envio(Conexion());
    qv::db::Answer sumas = qv::db::queueAnswer(q);
    envio.leaveForUnit();
    return sumas;
}

bool Tfunc::CuadranCargosAbonos(const qv::db::Answer &sumas, qv::Currency &diferencia, qv::Currency cargoPendiente,
                                qv::Currency abonoPendiente, qv::Currency ajuste) {
    // An answer still pending has to be brought in before its fields are read.
    if (!sumas.answered()) qv::db::pipeline::sync(Conexion());
    const qv::Currency cargo = sumas.field(QStringLiteral("cargo")).asCurrency();
    const qv::Currency abono = sumas.field(QStringLiteral("abono")).asCurrency();
    // Pending amounts are those not yet in the view: stored charges of 100 plus 16 pending against
    // stored credits of 116 give 0, which balances.
    const qv::Currency d = cargo + cargoPendiente - abono - abonoPendiente;
    if (d.isZero()) {
        diferencia = qv::Currency();
        return true;
    }
    // The adjustment changes the reported difference, not the verdict: d = 5 with ajuste = 2
    // reports 3 and still returns false.
    diferencia = d - ajuste;
    return false;
}

bool Tfunc::ExisteBeneficiario(const QString &nombre) {
    qv::db::Query q(Conexion(), QStringLiteral("SELECT idbeneficiario FROM vista_beneficiarios "
                                               "WHERE idempresa = :idempresa AND nombeneficiario = :nombre LIMIT 1"));
    q.bind(QStringLiteral("idempresa"), login().IDEmpresa).bind(QStringLiteral("nombre"), nombre);
    q.open();
    return !q.eof();
}
