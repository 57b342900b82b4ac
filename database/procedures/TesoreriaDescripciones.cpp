// One-line descriptions of a payment, a deposit-voucher line and a freight
// invoice, which the reconciliation, the cheque voucher and the truck-load
// report show as they come.
#include "database/procedures/TesoreriaComun.h"
#include "database/procedures/DescCheque.h"
#include "platform/db/Field.h"

namespace qv::procedures {
namespace tesoreria {
namespace {

using K = db::ParamKind;

// A description: the document's row read by its id, composed into one line.
// A document that is not there gives the empty text.
// @choice The wording is ours: the kind of document, its number (the
// complementary one when it has it), its date and amount, then what the
// caller or the row adds.
struct Descripcion {
    const char *procedimiento;
    const char *parametroID;
    const char *sql;  // one row by :id
    QString (*compone)(const db::Query &fila, db::ProcContext &ctx);
};

QString numeroYFecha(const QString &tipo, const db::Query &q, const char *numero, const char *comp, const char *fecha,
                     const char *total) {
    const QString complementario = q.field(QString::fromLatin1(comp)).asString().trimmed();
    return QStringLiteral("%1 %2 del %3 por %4")
        .arg(
            tipo,
            complementario.isEmpty() ? QString::number(q.field(QString::fromLatin1(numero)).asInt64()) : complementario,
            q.field(QString::fromLatin1(fecha)).asDate().toString(QStringLiteral("dd/MM/yyyy")),
            q.field(QString::fromLatin1(total)).asCurrency().toString(2));
}

QString cheque(const db::Query &q, db::ProcContext &) {
    return descripcionCheque(q.field(QStringLiteral("tipocheque")).asString(),
                             q.field(QStringLiteral("numcheque")).asInt64(),
                             q.field(QStringLiteral("numchequecomp")).asString(), q.field(QStringLiteral("fecha")).asDate(),
                             q.field(QStringLiteral("totalcheque")).asCurrency(),
                             q.field(QStringLiteral("beneficiario")).asString());
}

// "Ficha F-12 del 08/03/2024 por 1234.50 Cheque No. 45 BANAMEX": the form of
// payment, the collection number and the payer's bank when the caller gives
// them (a blank form, a number or bank of 0 leave their part out).
QString ficha(const db::Query &q, db::ProcContext &ctx) {
    QString t = numeroYFecha(QStringLiteral("Ficha"), q, "numficha", "numfichacomp", "fecha", "totalficha");
    const QString forma = ctx.text(QStringLiteral("pFormaPago")).trimmed();
    if (!forma.isEmpty()) t += u' ' + forma;
    if (const qint64 cobro = ctx.int64(QStringLiteral("pNumCobro")); cobro > 0)
        t += QStringLiteral(" No. %1").arg(cobro);
    if (const qint64 banco = ctx.int64(QStringLiteral("pIDBanco")); banco > 0) {
        const QString nombre =
            conta::valor(ctx.conn, QStringLiteral("SELECT nombanco FROM bancos WHERE idbanco = :b"), {{"b", banco}})
                .toString()
                .trimmed();
        if (!nombre.isEmpty()) t += u' ' + nombre;
    }
    return t;
}

// "Factura T-9001 del 01/05/2024 por 1160.00"
QString facturaFlete(const db::Query &q, db::ProcContext &) {
    return numeroYFecha(QStringLiteral("Factura"), q, "numfactura", "numfaccomp", "fechafactura", "totalpagar");
}

const Descripcion descripciones[] = {
    {"stpDescCheque;1", "pIDCheque",
     "SELECT tipocheque, numcheque, numchequecomp, fecha, totalcheque, beneficiario FROM cheques WHERE idcheque = :id",
     cheque},
    {"stpDescFicha;1", "pIDFicha",
     "SELECT numficha, numfichacomp, fecha, totalficha FROM \"fichas deposito\" WHERE idficha = :id", ficha},
    {"stpDescFacTrans;1", "pIDFactura",
     "SELECT numfactura, numfaccomp, fechafactura, totalpagar FROM facturas WHERE idfactura = :id", facturaFlete},
};

int describe(const Descripcion &d, db::ProcContext &ctx) {
    db::Query q(ctx.conn, QString::fromLatin1(d.sql));
    q.bind(QStringLiteral("id"), ctx.int64(QString::fromLatin1(d.parametroID)));
    q.open();
    ctx.setOutput(QStringLiteral("pDescripcion"), q.eof() ? QString() : d.compone(q, ctx));
    return 1;
}

}  // namespace

namespace {

// The digits of a whole number, appended.
void agregaEntero(QString &t, quint64 n) {
    char16_t cifras[20];
    int i = 20;
    do {
        cifras[--i] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n > 0);
    t.append(QStringView(cifras + i, 20 - i));
}

}  // namespace

QString descripcionCheque(const QString &tipoCheque, qint64 numCheque, const QString &numChequeComp,
                          const QDate &fecha, Currency totalCheque, const QString &beneficiario) {
    // Appended piece by piece into one string: a listing words a year of
    // payments with it, and a format text would be parsed for each.  The
    // amount as Currency::toString(2) writes it (no separators).
    const QStringView tipo = QStringView(tipoCheque).trimmed(), comp = QStringView(numChequeComp).trimmed(),
                      b = QStringView(beneficiario).trimmed();
    const QString dia = db::Field::dateText(fecha);
    QString t;
    t.reserve(tipo.size() + comp.size() + b.size() + dia.size() + 64);
    t.append(tipo).append(u' ');
    if (comp.isEmpty()) {
        if (numCheque < 0) t.append(u'-');
        agregaEntero(t, numCheque < 0 ? quint64(0) - quint64(numCheque) : quint64(numCheque));
    } else {
        t.append(comp);
    }
    t.append(QLatin1String(" del ")).append(dia).append(QLatin1String(" por "));
    const qint64 r = totalCheque.rounded(2).raw();
    const quint64 a = r < 0 ? quint64(0) - quint64(r) : quint64(r);
    if (r < 0) t.append(u'-');
    agregaEntero(t, a / 10000);
    const int centavos = int(a % 10000 / 100);
    t.append(u'.').append(QChar(u'0' + centavos / 10)).append(QChar(u'0' + centavos % 10));
    if (!b.isEmpty()) t.append(QLatin1String(" a ")).append(b);
    return t;
}

void registraTesoreriaDescripciones() {
    auto &r = db::ProcedureRegistry::instance();
    const db::ProcParam salida{"pDescripcion", K::Text, db::ParamDir::Out};
    for (const Descripcion &d : descripciones) {
        std::vector<db::ProcParam> params{{d.parametroID, K::Int64}};
        if (QLatin1String(d.parametroID) == QLatin1String("pIDFicha"))
            params.insert(params.end(), {{"pFormaPago", K::Text}, {"pNumCobro", K::Int64}, {"pIDBanco", K::Int64}});
        params.push_back(salida);
        r.add(QString::fromLatin1(d.procedimiento), params, [&d](db::ProcContext &ctx) { return describe(d, ctx); });
    }
}

}  // namespace tesoreria
}  // namespace qv::procedures
