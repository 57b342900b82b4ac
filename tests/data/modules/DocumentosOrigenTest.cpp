// The source-document list of the invoice's document picker: a branch sees
// its own remissions only, found by number or listed to date; pre-invoices,
// which have no branch, are the company's.
#include "tests/data/modules/ModulosFixture.h"

namespace qv::test {
namespace {

// Gives the tests below three helpers over the fixture's database: one runs plain SQL, one runs
// the picker's procedure, and one reads back an id.
class DocumentosOrigen : public ModulosDb {
protected:
    void ejecuta(const QString &sql) {
        db::Query q(dbmAdministrativo->cnnAdministrativo, sql);
        q.exec();
    }
    // The ids the picker's procedure lists for the login branch.
    QStringList lista(const QString &tipo, const QString &busqueda, const QString &numero) {
        // The procedure object is shared and the test runs it six times, so clearParams drops the
        // previous call's values before new ones are set.
        db::StoredProc &sp = stp->RepTipoDocto;
        sp.clearParams();
        sp.setParam(QStringLiteral("pTipoDocumento"), tipo);
        sp.setParam(QStringLiteral("pTipoBusqueda"), busqueda);
        sp.setParam(QStringLiteral("pNumDocComp"), numero);
        // The test's documents are dated 2026-06-10, five days earlier, so a list up to pFecha
        // reaches them whatever day the test runs.
        sp.setParam(QStringLiteral("pFecha"), QDate(2026, 6, 15));
        sp.setParam(QStringLiteral("pFechaIni"), QDate(1900, 1, 1));
        sp.setParam(QStringLiteral("pFechaFin"), QDate(1900, 1, 1));
        sp.setParam(QStringLiteral("pIDEmpresa"), qint64(dbmAdministrativo->IDEmpresa));
        sp.setParam(QStringLiteral("pIDSucursal"), qint64(dbmAdministrativo->IDSucursal));
        sp.execute();
        QStringList ids;
        // Order and repeats are kept, so comparing with a one-id list also fails on an extra or
        // doubled row.
        for (; !sp.eof(); sp.next()) ids << sp.field(QStringLiteral("iddocumento")).asString();
        return ids;
    }
    // Gives the newest row's id as long as ids grow, so it has to be called before another insert
    // into the same table.
    QString maximo(const char *id, const char *tabla) {
        db::Query q(dbmAdministrativo->cnnAdministrativo,
                    QStringLiteral("SELECT MAX(%1) AS n FROM %2").arg(QLatin1String(id), QLatin1String(tabla)));
        q.open();
        return q.field(QStringLiteral("n")).asString();
    }
};

TEST_F(DocumentosOrigen, EachBranchListsItsOwnRemissionsAndTheCompanysPreInvoices) {
    QStringList remisiones;
    // Both remissions have number 77, company 1 and the same date, so a search that ignored the
    // branch would list two.
    for (int sucursal : {1, 2}) {
        ejecuta(
            QStringLiteral("INSERT INTO remisiones (idempresa, idsucursal, prefijo, idcliente, numremision, idmoneda, "
                           "fecharemision, subtotal, iva, totalpagar) VALUES (1, %1, 'S%1', 0, 77, 1, "
                           "'2026-06-10 09:00:00', 1000000, 160000, 1160000)")
                .arg(sucursal));
        remisiones << maximo("idremision", "remisiones");
    }
    ejecuta(
        QStringLiteral("INSERT INTO prefacturas (tipoprefactura, idempresa, idcliente, serie, numprefactura, "
                       "fecha, subtotal, iva, totalpagar) VALUES ('Prefactura', 1, 0, 'P', 77, "
                       "'2026-06-10 09:00:00', 0, 0, 0)"));
    const QString prefactura = maximo("idprefactura", "prefacturas");

    for (int sucursal : {1, 2}) {
        SCOPED_TRACE(sucursal);
        dbmAdministrativo->IDSucursal = sucursal;
        // remisiones is in branch order: branch 1 expects element 0, branch 2 element 1. The
        // pre-invoice is the same for both.
        const QStringList propia{remisiones[sucursal - 1]};
        EXPECT_EQ(lista(QStringLiteral("Remision"), QStringLiteral("Por numero"), QStringLiteral("77")), propia);
        EXPECT_EQ(lista(QStringLiteral("Remision"), QStringLiteral("A la fecha"), QString()), propia);
        EXPECT_EQ(lista(QStringLiteral("Prefactura"), QStringLiteral("Por numero"), QStringLiteral("77")),
                  QStringList{prefactura});
    }
}

}  // namespace
}  // namespace qv::test
