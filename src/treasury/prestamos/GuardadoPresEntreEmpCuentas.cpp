// The bank accounts of either book and the checks of a withdrawal: what
// they read, each book's in one wait.
#include "data/TdbmAdministrativo.h"
#include "data/Tfunc.h"
#include "platform/db/Connection.h"
#include "platform/db/Pipeline.h"
#include "platform/db/Query.h"
#include "treasury/prestamos/GuardadoPresEntreEmp.h"

#include <algorithm>

using qv::Currency;

namespace {

// The accounts' read, sent as db::queueAnswer sends it: every one the
// window lists, or (`id` given) whether that one is among them.
qv::db::Answer pideCuentasPee(qv::db::Connection &c, int id = 0) {
    qv::db::Query q(c, QStringLiteral("SELECT idcuentacontable, nombanco, cuentabancaria, nomcuentacontable, "
                                      "idcuentafluctuacion, idmoneda, tipomoneda, idbanco, simbolo "
                                      "FROM vista_bancos_cuentas WHERE estadoregistro = 'Activo' AND idempresa = :e "
                                      "AND idsucursal = :s AND filtrobancos = 1%1 ORDER BY nombanco, cuentabancaria")
                           .arg(id > 0 ? QStringLiteral(" AND idcuentacontable = :c") : QString()));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("s"), dbmAdministrativo->IDSucursal);
    if (id > 0) {
        q.bind(QStringLiteral("c"), id);
        // One account's row by its key.
        q.setPlanKept(true);
    }
    return qv::db::queueAnswer(q);
}

QVector<GuardadoPresEntreEmp::CuentaBanco> cuentasDePee(const qv::db::Answer &a) {
    QVector<GuardadoPresEntreEmp::CuentaBanco> v;
    const qv::db::MemTable &t = a.rows();
    for (int r = 0; r < t.rowCount(); ++r) {
        const auto f = [&](const char *columna) { return t.fieldAt(r, QString::fromLatin1(columna)); };
        GuardadoPresEntreEmp::CuentaBanco b;
        b.id = f("idcuentacontable").asInteger();
        b.nomBanco = f("nombanco").asString();
        b.cuentaBancaria = f("cuentabancaria").asString();
        b.nomCuenta = f("nomcuentacontable").asString();
        b.idFluctuacion = f("idcuentafluctuacion").asInteger();
        b.idMoneda = f("idmoneda").asInteger();
        b.tipoMoneda = f("tipomoneda").asString();
        b.idBanco = f("idbanco").asInteger();
        b.simbolo = f("simbolo").asString();
        b.texto = b.tipoMoneda.trimmed().toUpper() == QLatin1String("PESOS")
                      ? b.nomBanco + QStringLiteral(" - ") + b.cuentaBancaria
                      : b.nomBanco + QStringLiteral(" (") + b.simbolo + QStringLiteral(") ") + QStringLiteral(" - ") +
                            b.cuentaBancaria;
        v.append(b);
    }
    return v;
}

// Whether the account is among those the read answered.
bool cuentaEnPee(const qv::db::Answer &a, int id) {
    if (id <= 0) return false;
    for (const GuardadoPresEntreEmp::CuentaBanco &b : cuentasDePee(a))
        if (b.id == id) return true;
    return false;
}

// The month's closing read, sent as db::queueAnswer sends it: its field "n"
// counts the closed rows.
qv::db::Answer pideCierrePee(qv::db::Connection &c, int ejercicio, int mes) {
    qv::db::Query q(c, QStringLiteral("SELECT COUNT(*) AS n FROM \"mes cierres\" WHERE idempresa = :e "
                                      "AND ejercicio = :y AND mes = :m AND cerrado = 1"));
    q.bind(QStringLiteral("e"), dbmAdministrativo->IDEmpresa);
    q.bind(QStringLiteral("y"), ejercicio);
    q.bind(QStringLiteral("m"), mes);
    // One month's row by its key.
    q.setPlanKept(true);
    return qv::db::queueAnswer(q);
}

bool cerradoPee(const qv::db::Answer &a) {
    return a.rowCount() > 0 && a.integer(0, 0) > 0;
}

const QString CerradoPropia = QStringLiteral("Ya está cerrado el mes, no puede agregar más información. ");
const QString CerradoLigada =
    QStringLiteral("Ya está cerrado el mes en la empresa ligada, no puede agregar más información. ");

}  // namespace

QVector<GuardadoPresEntreEmp::CuentaBanco> GuardadoPresEntreEmp::Cuentas(qv::db::Connection &c) {
    const qv::db::Answer a = pideCuentasPee(c);
    qv::db::await(c, a);
    return cuentasDePee(a);
}

bool GuardadoPresEntreEmp::mesCerrado(qv::db::Connection &c, int ejercicio, int mes) const {
    const qv::db::Answer a = pideCierrePee(c, ejercicio, mes);
    qv::db::await(c, a);
    return cerradoPee(a);
}

// A closed month takes nothing more in either book.
QString GuardadoPresEntreEmp::validaPeriodo(const QDate &fecha) {
    if (mesCerrado(dbmAdministrativo->cnnAdministrativo, fecha.year(), fecha.month())) return CerradoPropia;
    if (mesCerrado(dbmAdministrativo->Ligada(), fecha.year(), fecha.month())) return CerradoLigada;
    return {};
}

QString GuardadoPresEntreEmp::ValidaRetiro(const Retiro &r) {
    mayorDeudores_ = mayorAcreedores_ = 0;
    ligadaMayores_ = r.ligada.id;
    if (QString t; !empresaValida(r.ligada, t)) return t;
    // What the checks read, each book's in one wait, the two waits at once
    // (the linked book's sent ahead): the major account, the bank accounts
    // and the month's closing; the checks then go in their order on the
    // answers.
    qv::db::Answer deudores, propias, cierrePropio, acreedores, ajenas, cierreAjeno;
    {
        qv::db::Pipeline enNegocio(dbmAdministrativo->cnnAdministrativo);
        qv::db::Pipeline enLigada(dbmAdministrativo->Ligada());
        deudores = func->PideCuentaPorNomFijo(QStringLiteral("DEUDORES VARIOS"));
        propias = pideCuentasPee(dbmAdministrativo->cnnAdministrativo, r.origen.id);
        cierrePropio = pideCierrePee(dbmAdministrativo->cnnAdministrativo, r.fecha.year(), r.fecha.month());
        acreedores = func->PideCuentaLigadaPorNomFijo(QStringLiteral("ACREEDORES DIVERSOS"));
        ajenas = pideCuentasPee(dbmAdministrativo->Ligada(), r.destino.id);
        cierreAjeno = pideCierrePee(dbmAdministrativo->Ligada(), r.fecha.year(), r.fecha.month());
        qv::db::sendAhead(dbmAdministrativo->Ligada());
        enNegocio.finish();
        enLigada.finish();
    }
    mayorDeudores_ = Tfunc::IDDeAnswer(deudores);
    if (mayorDeudores_ <= 0)
        return rechaza(Campo::Empresa, QStringLiteral("Falta la cuenta de mayor de Deudores Diversos"));
    mayorAcreedores_ = std::max(0, Tfunc::IDDeAnswer(acreedores));
    if (mayorAcreedores_ <= 0)
        return rechaza(Campo::Empresa, QStringLiteral("Falta la cuenta de mayor de Acreedores Diversos"));
    if (!cuentaEnPee(propias, r.origen.id))
        return rechaza(Campo::Banco, QStringLiteral("No está seleccionada correctamente la cuenta de Banco Origen"));
    if (!cuentaEnPee(ajenas, r.destino.id))
        return rechaza(Campo::BancoLigada,
                       QStringLiteral("No está seleccionada correctamente la cuenta de Banco Destino"));
    if (!r.fecha.isValid() || r.fecha <= QDate(1900, 1, 1))
        return rechaza(Campo::Fecha, QStringLiteral("Capture una fecha válida para el retiro"));
    if (r.importe <= Currency())
        return rechaza(Campo::Importe, QStringLiteral("No está capturado el importe del préstamo"));
    if (cerradoPee(cierrePropio)) return rechaza(Campo::Fecha, CerradoPropia);
    if (cerradoPee(cierreAjeno)) return rechaza(Campo::Fecha, CerradoLigada);
    return {};
}

