// A whole number mistyped into a year, month, report or voucher field of the
// collection windows ("2O24" for 2024, a letter O for a zero) is refused with
// its message on Enter, the focus staying on the field, and nothing is read
// from it: no month named, no report loaded, no line saved.
#include "data/Tfunc.h"
#include "platform/ui/Grid.h"
#include "tests/treasury/vtagral/VtaGralFixture.h"
#include "treasury/vtagral/TfrmAltaAsignaDepositos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace qv::test {
namespace {

class NumerosTecleados : public VtaGral {
protected:
    template <class T = QLineEdit>
    T *campo(const char *nombre) {
        T *c = ventana ? ventana->findChild<T *>(QString::fromLatin1(nombre)) : nullptr;
        EXPECT_NE(c, nullptr) << nombre;
        return c;
    }
    void eligeBanco() {
        auto *banco = campo<QComboBox>("cbxNomBanco");
        banco->setCurrentIndex(banco->findText(QStringLiteral("BANCO DEMOSTRACION - 0123456789")));
        enter(banco);
    }
    // Types the text into the field and presses Enter: the boxes shown.
    QStringList tecleaYEnter(const char *nombre, const char *texto) {
        dlg->clear();
        QLineEdit *e = campo(nombre);
        escribe(e, QString::fromLatin1(texto));
        enter(e);
        return dlg->texts();
    }
    static QStringList noEsEntero(const char *texto) {
        return {QStringLiteral("'%1' no es un valor entero válido").arg(QString::fromLatin1(texto))};
    }
    QWidget *enfocado() { return ventana->focusWidget(); }
};

struct CasoCampo {
    const char *campo;
    const char *mal, *bien;  // mistyped, then as meant
    const char *siguiente;   // where Enter goes once it reads
};

TEST_F(NumerosTecleados, LaConversionRechazaElAnioElMesYElReporteMalTecleados) {
    // The report 8 of August 2024: two collection vouchers of 1,000.00.
    const int idDeposito = func->AltaDepositos(8, 1, 1, bancoPesos, 2024, 8);
    ASSERT_GT(idDeposito, 0);
    for (int n : {1, 2})
        ASSERT_GT(func->AltaFichas(idDeposito, 1, 1, n, QDate(2024, 8, 8).startOfDay(), Currency(1000), Rate(),
                                   QStringLiteral("ADMIN"), Currency(), Currency(), Currency()),
                  0);
    abre<QWidget>("TfrmAltaAsignaDepositos", "  -  CONVERSIÓN DE DEPÓSITOS A FICHAS COBRANZA");
    eligeBanco();
    const CasoCampo casos[] = {
        {"edtEjercicio", "2O24", "2024", "edtMes"},
        {"edtMes", "O8", "8", "edtRepCob"},
    };
    for (const CasoCampo &c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(tecleaYEnter(c.campo, c.mal), noEsEntero(c.mal));
        EXPECT_EQ(enfocado(), campo(c.campo));
        EXPECT_EQ(campo("edtNomMes")->text(), QString());  // no month read yet
        EXPECT_EQ(tecleaYEnter(c.campo, c.bien), QStringList());
        EXPECT_EQ(enfocado(), campo(c.siguiente));
    }
    EXPECT_FALSE(campo("edtNomMes")->text().isEmpty());

    // The report's number: "8S" loads no report; 8 loads the 2 × 1,000.00.
    EXPECT_EQ(tecleaYEnter("edtRepCob", "8S"), noEsEntero("8S"));
    EXPECT_EQ(enfocado(), campo("edtRepCob"));
    EXPECT_EQ(campo("edtTotal")->text(), QString());
    EXPECT_EQ(tecleaYEnter("edtRepCob", "8"), QStringList());
    EXPECT_EQ(campo("edtTotal")->text(), QStringLiteral("2,000.00"));

    // A line of 2,000.00 whose day reads "1O": refused naming its cell, no
    // line stored.
    using W = TfrmAltaAsignaDepositos;
    auto *g = campo<qv::ui::Grid>("grdDepositos");
    const int r = g->rowCount() - 1;
    g->setCell(W::colMes, r, QStringLiteral("8"));
    g->setCell(W::colDia, r, QStringLiteral("1O"));
    g->setCell(W::colImporte, r, QStringLiteral("2000"));
    dlg->clear();
    campo<QPushButton>("btnGuardar")->click();
    EXPECT_EQ(dlg->texts(), noEsEntero("1O"));
    EXPECT_EQ(g->currentRow(), r);
    EXPECT_EQ(g->currentColumn(), int(W::colDia));
    EXPECT_EQ(uno(QStringLiteral("SELECT COUNT(*) FROM \"fichas cambios\" WHERE iddeposito = :d"), {{"d", idDeposito}}),
              0);
}

TEST_F(NumerosTecleados, LaCobranzaDeMostradorRechazaElAnioYElMesMalTecleados) {
    abre<QWidget>("TfrmAltaDepositosVtaMostrador", "  -  DEPÓSITOS VENTAS MOSTRADOR");
    eligeBanco();
    const CasoCampo casos[] = {
        {"edtEjercicio", "2O24", "2024", "edtMes"},
        {"edtMes", "8x", "8", "edtNumPoliza"},
    };
    for (const CasoCampo &c : casos) {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(tecleaYEnter(c.campo, c.mal), noEsEntero(c.mal));
        EXPECT_EQ(enfocado(), campo(c.campo));
        // The entry number and its date follow a month read, not before.
        EXPECT_EQ(campo("edtNumPoliza")->text(), QString());
        EXPECT_EQ(tecleaYEnter(c.campo, c.bien), QStringList());
        EXPECT_EQ(enfocado(), campo(c.siguiente));
    }
    // Last day of August 2024: 31/08/2024; the first entry of the month.
    EXPECT_EQ(campo("edtNumPoliza")->text(), QStringLiteral("1"));
    EXPECT_EQ(campo("edtFechaPoliza")->text(), QStringLiteral("31/08/2024"));
}

TEST_F(NumerosTecleados, LosDepositosDirectosRechazanElMesYElRangoMalTecleados) {
    abre<QWidget>("TfrmAltaDepositosVtaPubGral", "  -  DEPÓSITOS DIRECTOS A FACTURAS");
    eligeBanco();
    EXPECT_EQ(tecleaYEnter("edtEjercicio", "2024"), QStringList());
    // The month "O8": no report number follows it; 8 gives report 8.
    EXPECT_EQ(tecleaYEnter("edtMes", "O8"), noEsEntero("O8"));
    EXPECT_EQ(enfocado(), campo("edtMes"));
    EXPECT_EQ(campo("edtRepCob")->text(), QString());
    EXPECT_EQ(tecleaYEnter("edtMes", "8"), QStringList());
    EXPECT_EQ(campo("edtRepCob")->text(), QStringLiteral("8"));
    // The invoices' year "2O24" stops Enter there, before the months.
    EXPECT_EQ(tecleaYEnter("edtEjercicioFac", "2O24"), noEsEntero("2O24"));
    EXPECT_EQ(enfocado(), campo("edtEjercicioFac"));
    EXPECT_EQ(tecleaYEnter("edtEjercicioFac", "2024"), QStringList());
    EXPECT_EQ(enfocado(), campo("edtMesIni"));
}

}  // namespace
}  // namespace qv::test
