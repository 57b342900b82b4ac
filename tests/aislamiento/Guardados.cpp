// A save run for company 1 branch 1 touches the same rows of its own with and
// without the other companies' and branches' data beside it, and none of
// theirs: each save runs once on a demo firm alone and once on another with
// the others' copies, and the rows it wrote, deleted and changed are compared
// table by table.  A save that looked a number, name or key up across the
// companies would write or change another row the second time (another
// company's invoice paid, its balance moved).
#include "tests/aislamiento/FirmaDosEmpresas.h"
#include "tests/data/modules/ModulosFixture.h"

#include "data/Tfunc.h"
#include "platform/money/Currency.h"

#include <functional>

namespace {

using qv::db::Query;
using qv::test::FirmaDosEmpresas;

class Guardados : public qv::test::ModulosDb {
protected:
    void SetUp() override {
        ModulosDb::SetUp();
        if (IsSkipped()) return;
        dbm_->EjercicioMin = 2010;
        dbm_->EjercicioMax = 2026;
        func->Reloj = [] { return QDate(2026, 6, 15); };
        FirmaDosEmpresas::siembra(business());
    }

    qint64 uno(const QString &sql) {
        Query q(business(), sql);
        q.open();
        return q.eof() ? 0 : q.value(0).toLongLong();
    }

    // One save of company 1 branch 1; its result above 0 when it wrote.
    struct Guardado {
        const char *nombre;
        std::function<int()> guarda;
    };

    // The saves, each with what a window would pass: the documents of
    // company 1 branch 1 found by their numbers as its windows find them.
    QList<Guardado> guardados() {
        // A bank account names its ledger subaccount.
        auto banco = [this] {
            return int(
                uno(QStringLiteral("SELECT MIN(idcuentacontable) FROM \"bancos cuentas\" WHERE idempresa = 1 "
                                   "AND idsucursal = 1")));
        };
        // Company 1's first customer invoice, found by its number as the
        // payment and note windows find it.
        auto factura = [this] {
            Query q(business(), QStringLiteral("SELECT numfactura, serie, eselectronica FROM facturas WHERE "
                                               "idfactura = (SELECT MIN(idfactura) FROM facturas WHERE idempresa = 1 "
                                               "AND idsucursal = 1 AND tipofactura = 'Cliente')"));
            q.open();
            QString mensaje;
            return func->IDFacturaClientePorNum(q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt() != 0,
                                                mensaje);
        };
        return {
            {"AltaCheques",
             [=, this] {
                 Tfunc::Cheque c;
                 c.idEmpresa = 1;
                 c.idSucursal = 1;
                 c.idBancoCuenta = banco();
                 c.tipoCheque = QStringLiteral("Cheque");
                 c.numCheque =
                     int(uno(QStringLiteral("SELECT COALESCE(MAX(numcheque), 0) + 1 FROM cheques "
                                            "WHERE idempresa = 1 AND idsucursal = 1")));
                 c.fecha = QDateTime(QDate(2026, 6, 14), QTime(10, 0));
                 c.totalCheque = qv::Currency::fromString(QStringLiteral("1234.57"));
                 c.beneficiario = QStringLiteral("PAPELERA DEL CENTRO");
                 c.usuario = QStringLiteral("prueba");
                 return func->AltaCheques(c);
             }},
            {"AltaDepositos",
             [=, this] {
                 return func->AltaDepositos(int(uno(QStringLiteral("SELECT COALESCE(MAX(numdeposito), 0) + 1 FROM "
                                                                   "depositos WHERE idempresa = 1"))),
                                            1, 1, banco(), 2026, 6);
             }},
            // A credit note of 11.60 applied to the invoice found by its
            // number: the note and the invoice's register row.
            {"AltaNotaAplicada",
             [=, this] {
                 const int idFactura = factura();
                 if (idFactura <= 0) return 0;
                 Tfunc::Nota n;
                 n.idEmpresa = n.idSucursal = 1;
                 n.idCliente =
                     int(uno(QStringLiteral("SELECT idcliente FROM facturas WHERE idfactura = %1").arg(idFactura)));
                 n.numNota =
                     int(uno(QStringLiteral("SELECT COALESCE(MAX(numnota), 0) + 1 FROM notas "
                                            "WHERE idempresa = 1")));
                 n.tipoNota = QStringLiteral("Crédito");
                 n.tipoFactura = QStringLiteral("Cliente");
                 n.fecha = QDateTime(QDate(2026, 6, 14), QTime(9, 0));
                 n.idMoneda =
                     int(uno(QStringLiteral("SELECT idmoneda FROM facturas WHERE idfactura = %1").arg(idFactura)));
                 n.serie = QStringLiteral("NC");
                 n.subtotal = n.totalPagar = qv::Currency::fromString(QStringLiteral("11.60"));
                 const int idNota = func->AltaNota(n);
                 if (idNota <= 0) return 0;
                 Tfunc::FacturaRegistro r;
                 r.idFactura = idFactura;
                 r.fechaRegistro = QDateTime(QDate(2026, 6, 14), QTime(12, 0));
                 r.cantidadPagada = n.totalPagar;
                 r.formaPago = QStringLiteral("Nota");
                 r.idNota = idNota;
                 r.estadoRegistro = QStringLiteral("Pendiente de pago");
                 return func->AltaFacturaRegistro(r);
             }},
            // The month's closing, the opening balances and the closing
            // entries of the year.
            {"AltaCierresMes",
             [this] { return func->AltaCierresMes(2026, 6, true, QDateTime(QDate(2026, 6, 30), QTime())); }},
            {"AltaSaldoInicial", [this] { return func->AltaSaldoInicial(2026, 1); }},
            {"CierreMensualIVA", [this] { return func->CierreMensualIVA(2026, 6); }},
            {"GenPolCierreRes", [this] { return func->GenPolCierreRes(2026); }},
            {"GeneraPolizaCierreImpuestos", [this] { return func->GeneraPolizaCierreImpuestos(2026); }},
        };
    }

    // What each save wrote, deleted and changed of company 1 branch 1's rows,
    // and of the others' (their snapshot before and after).
    struct Huella {
        int resultado = 0;
        QStringList propias, ajenas;
    };
    QMap<QString, Huella> corre() {
        QMap<QString, Huella> out;
        for (const Guardado &g : guardados()) {
            Huella h;
            const auto antes = FirmaDosEmpresas::propias(business());
            const QStringList ajenasAntes = FirmaDosEmpresas::ajenas(business());
            h.resultado = g.guarda();
            h.propias = FirmaDosEmpresas::cambios(antes, FirmaDosEmpresas::propias(business()));
            for (const QString &t : FirmaDosEmpresas::ajenas(business()))
                if (!ajenasAntes.contains(t)) h.ajenas << t;
            out.insert(QString::fromLatin1(g.nombre), h);
        }
        return out;
    }
};

}  // namespace

TEST_F(Guardados, EverySaveTouchesTheSameRowsWithOrWithoutTheOthersData) {
    const QMap<QString, Huella> solas = corre();
    // A second demo firm, the others' copies beside company 1 branch 1.
    TearDown();
    SetUp();
    const QStringList fallas = FirmaDosEmpresas::replica(business());
    ASSERT_TRUE(fallas.isEmpty()) << fallas.join(u'\n').toStdString();
    const QMap<QString, Huella> juntas = corre();
    for (auto it = solas.cbegin(); it != solas.cend(); ++it) {
        const Huella &j = juntas.value(it.key());
        EXPECT_EQ(j.resultado > 0, it->resultado > 0) << it.key().toStdString() << ": " << j.resultado;
        EXPECT_EQ(j.propias, it->propias) << it.key().toStdString() << ": sola " << it->propias.join(u',').toStdString()
                                          << " / junto a las otras " << j.propias.join(u',').toStdString();
        EXPECT_TRUE(j.ajenas.isEmpty()) << it.key().toStdString() << ": " << j.ajenas.join(u' ').toStdString();
    }
    // The saves that write documents wrote them.
    for (const char *n : {"AltaCheques", "AltaDepositos", "AltaNotaAplicada"}) {
        EXPECT_GT(solas.value(QString::fromLatin1(n)).resultado, 0) << n << ": " << func->MensajeError.toStdString();
        EXPECT_FALSE(solas.value(QString::fromLatin1(n)).propias.isEmpty()) << n;
    }
}
