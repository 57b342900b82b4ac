// The customer catalogue analysis: the idle-time text and the listing of the
// active customers of a currency opened from the master in catalogue-update
// mode.
#include "sales/TfrmAltaClientes.h"
#include "sales/TfrmRepListadoClientesCP.h"
#include "tests/data/TfuncFixture.h"
#include "tests/support/ScriptedDialogs.h"
#include "ui_TfrmAltaClientes.h"
#include "ui_TfrmRepListadoClientesCP.h"

#include <QPointer>

namespace {

// The years, months and days are subtracted separately with no borrowing, and a negative part is
// dropped: 15/11/2023 to 10/02/2025 is 2025 - 2023 = "2 años ", though under fifteen months have
// passed. Days appear only when years and months are both zero, so 03/01 to 20/03 gives "2 meses "
// without its 17 days.
TEST(AntiguedadSinMovimientos, EachPartCountedOnItsOwn) {
    struct Caso {
        QDate hoy, fecha;
        const char *texto;
    };
    const Caso casos[] = {
        {QDate(2025, 2, 10), QDate(2023, 11, 15), "2 años "},
        {QDate(2025, 3, 20), QDate(2025, 1, 3), "2 meses "},
        {QDate(2025, 3, 3), QDate(2025, 3, 3), ""},
        {QDate(2025, 3, 20), QDate(2025, 3, 3), "17 días"},
        {QDate(2025, 4, 4), QDate(2024, 3, 3), "1 año , 1 mes "},
        {QDate(2025, 3, 4), QDate(2025, 3, 3), "1 día"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TfrmRepListadoClientesCP::TextoAntiguedad(c.hoy, c.fecha), QString::fromUtf8(c.texto))
            << c.fecha.toString(Qt::ISODate).toStdString();
}

class ListadoClientes : public qv::test::TfuncDb {
protected:
    void SetUp() override {
        TfuncDb::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        dlg = std::make_unique<qv::ui::ScriptedDialogs>();
    }
    void TearDown() override {
        // The QPointer is null if the window was already destroyed, which avoids a second delete;
        // the window goes before the scripted dialogs and the database.
        if (w) delete w.data();
        dlg.reset();
        TfuncDb::TearDown();
    }
    // A failed insert is reported without stopping the test, and the id is still returned.
    int alta(int numero, const QString &nombre, const QString &tipo) {
        Tfunc::Cliente c;
        c.numCliente = numero;
        c.idMoneda = f().IDMonedaPorTipo(QStringLiteral("Pesos"));
        c.paterno = c.nomCliente = nombre;
        // The leading space pads a twelve-character RFC to thirteen; the listing is expected to
        // show it unchanged.
        c.rfc = QStringLiteral(" XYZ010101AB1");
        c.tipoPersona = QStringLiteral("Moral");
        c.tipoCliente = tipo;
        c.pais = QStringLiteral("MÉXICO");
        c.fechaRegistro = QDateTime(QDate(2024, 6, 15), QTime(10, 0));
        c.idEmpresa = 1;
        const int id = f().AltaClientes(c);
        EXPECT_GT(id, 0) << f().MensajeError.toStdString();
        return id;
    }
    std::unique_ptr<qv::ui::ScriptedDialogs> dlg;
    QPointer<TfrmAltaClientes> w;
};

TEST_F(ListadoClientes, OpenedFromTheMasterListsActiveCustomersOnly) {
    const int id = alta(9301, QStringLiteral("CLIENTE SIN COMPRAS"), QStringLiteral("Cliente"));
    alta(9302, QStringLiteral("REMITENTE NO LISTADO"), QStringLiteral("Remitente"));
    w = new TfrmAltaClientes;
    w->EsActualizacionCatalogo = true;
    w->show();
    ASSERT_TRUE(w->ui->btnImprimir->isEnabled());
    w->ui->btnImprimir->click();
    ASSERT_NE(frmRepListadoClientesCP, nullptr);
    TfrmRepListadoClientesCP *l = frmRepListadoClientesCP;
    EXPECT_EQ(l->Origen, QStringLiteral("Alta Clientes"));
    l->ui->cbxOrden->setCurrentIndex(1);  // "Número"
    l->ui->btnEjecutar->click();
    qv::ui::Grid *g = l->ui->grdClientes;
    int fila = -1;
    // Row 0 is passed over, so a match is always above 0 and -1 means not found.
    for (int r = 1; r < g->rowCount(); ++r) {
        EXPECT_NE(g->cell(2, r), QStringLiteral("REMITENTE NO LISTADO"));
        // Column 8 carries the customer's id, a surer match than the name.
        if (g->cell(8, r) == QString::number(id)) fila = r;
    }
    ASSERT_GT(fila, 0);
    EXPECT_EQ(g->rowTexts(fila).mid(1, 7),
              (QStringList{QStringLiteral("9301"), QStringLiteral("CLIENTE SIN COMPRAS"), QStringLiteral(" XYZ010101AB1"),
                           QStringLiteral("15/06/2024"), QString(), QString(), QString()}));
    // Holds only if 9302 is left out.
    EXPECT_EQ(g->cell(1, g->rowCount() - 1), QStringLiteral("9301"));  // the highest number last
}

}  // namespace
