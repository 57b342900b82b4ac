// The supplier list opened from the supplier master's "Imprimir catálogo":
// the master hides and comes back, the list takes the master's supplier type,
// groups its rows by type and currency and lists only the chosen type.
#include "parties/TfrmAltaProveedores.h"
#include "reports/TfrmRepListadoProv.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaProveedores.h"
#include "ui_TfrmRepListadoProv.h"

#include <QPointer>
#include <QTest>

namespace {

class ListadoProveedores : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        if (IsSkipped()) return;
        dbm().RazonSocial = QStringLiteral("Empresa Demo");
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
    }
    void TearDown() override {
        if (lista) delete lista.data();
        if (w) delete w.data();
        dlg.reset();
        TfuncDb::TearDown();
    }
    void altaListado(int numero, const QString &nombre, const QString &tipo) {
        Tfunc::Proveedor p;
        p.numProveedor = numero;
        p.idMoneda = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
        p.paterno = p.nomProveedor = nombre;
        p.nombre = QStringLiteral("N");
        p.rfc = QStringLiteral("XYZ010101AB1");
        p.tipoPersona = QStringLiteral("Moral");
        p.tipoProveedor = tipo;
        p.fechaRegistro = QDateTime(QDate(2024, 6, 15), QTime(9, 0));
        p.idEmpresa = dbm().IDEmpresa;
        p.idSucursal = dbm().IDSucursal;
        p.usuario = QStringLiteral("prueba");
        EXPECT_GT(f().AltaProveedores(p), 0) << f().MensajeError.toStdString();
    }
    // The grid's first column below the heading, row by row.
    QStringList primeraColumna() const {
        QStringList t;
        for (int r = 1; r < lista->ui->grdProveedores->rowCount(); ++r) t << lista->ui->grdProveedores->cell(0, r);
        return t;
    }
    void ejecuta(const QString &tipo) {
        lista->ui->cbxTipoProveedor->setCurrentIndex(lista->ui->cbxTipoProveedor->findText(tipo));
        QTest::mouseClick(lista->ui->rbtNumero, Qt::LeftButton);
        QTest::mouseClick(lista->ui->btnEjecutar, Qt::LeftButton);
    }

    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmAltaProveedores> w;
    QPointer<TfrmRepListadoProv> lista;
};

TEST_F(ListadoProveedores, OpensOverTheMasterWithItsTypeGroupsByTypeAndCurrencyAndGivesTheMasterBack) {
    altaListado(9401, QStringLiteral("BIENES UNO"), QStringLiteral("Bienes"));
    altaListado(9402, QStringLiteral("SERVICIOS UNO"), QStringLiteral("Servicios"));
    w = new TfrmAltaProveedores;
    w->TipoProveedor = QStringLiteral("Bienes");
    w->show();
    QTest::mouseClick(w->ui->btnImprimir, Qt::LeftButton);
    QCoreApplication::processEvents();
    lista = frmRepListadoProv;
    ASSERT_NE(lista, nullptr) << dlg->texts().join(u'|').toStdString();
    EXPECT_FALSE(w->isVisible()) << "the master hides under the list";
    EXPECT_EQ(lista->ui->cbxTipoProveedor->currentText(), QStringLiteral("Bienes"));
    EXPECT_TRUE(lista->windowTitle().endsWith(QStringLiteral("LISTADO DE PROVEEDORES DE BIENES")))
        << lista->windowTitle().toStdString();

    QString pesos;
    f().DescMonedaPorID(f().IDMonedaPorTipo(QStringLiteral("Pesos")), pesos);
    ejecuta(QStringLiteral("Bienes"));
    QStringList filas = primeraColumna();
    // The type the list opened with heads nothing: its currency row comes first.
    EXPECT_FALSE(filas.contains(QStringLiteral("PROVEEDORES DE BIENES")));
    EXPECT_EQ(filas.value(0), pesos.toUpper());
    EXPECT_TRUE(filas.contains(QStringLiteral("9401")));
    EXPECT_FALSE(filas.contains(QStringLiteral("9402")));

    ejecuta(QStringLiteral("Todos"));
    filas = primeraColumna();
    const qsizetype bienes = filas.indexOf(QStringLiteral("PROVEEDORES DE BIENES"));
    const qsizetype servicios = filas.indexOf(QStringLiteral("PROVEEDORES DE SERVICIOS"));
    ASSERT_GE(bienes, 0);
    ASSERT_GT(servicios, bienes);
    EXPECT_GT(filas.indexOf(QStringLiteral("9401")), bienes);
    EXPECT_GT(filas.indexOf(QStringLiteral("9402")), servicios);
    // A currency row shows only where the currency changes (the demo has
    // suppliers of goods in dollars, listed after those in pesos): the
    // services, in pesos, head their first supplier with a currency row only
    // when the goods ended in another currency.
    QString ultimaMoneda;
    for (qsizetype i = bienes; i < servicios; ++i) {
        bool esNumero = false;
        filas[i].toLongLong(&esNumero);
        if (!esNumero && !filas[i].startsWith(QStringLiteral("PROVEEDORES DE "))) ultimaMoneda = filas[i];
    }
    ASSERT_FALSE(ultimaMoneda.isEmpty());
    if (ultimaMoneda == pesos.toUpper())
        EXPECT_EQ(filas.value(servicios + 1), QStringLiteral("9402")) << "the same currency is not repeated";
    else
        EXPECT_EQ(filas.value(servicios + 1), pesos.toUpper()) << "a change of currency heads the services";

    QTest::mouseClick(lista->ui->btnSalir, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible()) << "the master comes back when the list closes";
}

}  // namespace
