/*
 * Opens a small window through the registry by its class name and follows it until it is closed.
 * Opening fills the mode fields, builds the caption and hides the menu; an accepted close deletes
 * the window, empties its global pointer and shows the menu again. Only fields listed in the
 * registration macro can be set by name, and an unknown class or field throws.
 */
#include "shell/VentanasRegistro.h"

#include "data/TdbmAdministrativo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class TfrmVentanaPrueba : public QWidget {
public:
    explicit TfrmVentanaPrueba(QWidget *parent = nullptr) : QWidget(parent, Qt::Window) {}
    QString VersionCFDI;
    bool ModoConsulta = false;
    int NumReporte = 0;
    bool RehusaCerrar = false;

protected:
    void closeEvent(QCloseEvent *e) override {
        // A close event arrives accepted, so doing nothing lets the window close.
        if (RehusaCerrar) e->ignore();
    }
};
TfrmVentanaPrueba *frmVentanaPrueba = nullptr;

} // namespace

QV_REGISTRA_VENTANA(TfrmVentanaPrueba, frmVentanaPrueba, QV_MODO(VersionCFDI), QV_MODO(ModoConsulta),
                    QV_MODO(NumReporte))

using qv::shell::VentanasRegistro;

TEST(VentanasRegistro, OpensWithModesCaptionAndGivesTheMenuBackOnClose) {
    TdbmAdministrativo dbm;
    dbm.RazonSocial = QStringLiteral("Compañía Demostración");
    // dbm lives only as long as this test, so the earlier global is kept and put back at the end.
    TdbmAdministrativo *antes = dbmAdministrativo;
    dbmAdministrativo = &dbm;
    QMainWindow menu;
    menu.show();

    QWidget *w = VentanasRegistro::abre(QStringLiteral("TfrmVentanaPrueba"), &menu, QStringLiteral("  -  PRUEBA"),
                                        {{QStringLiteral("VersionCFDI"), QStringLiteral("4.0")},
                                         {QStringLiteral("ModoConsulta"), true},
                                         {QStringLiteral("NumReporte"), 1}});
    ASSERT_EQ(w, frmVentanaPrueba);
    EXPECT_EQ(frmVentanaPrueba->VersionCFDI, QStringLiteral("4.0"));
    EXPECT_TRUE(frmVentanaPrueba->ModoConsulta);
    EXPECT_EQ(VentanasRegistro::modo(w, QStringLiteral("TfrmVentanaPrueba"), QStringLiteral("NumReporte")).toInt(), 1);
    // The company name is put in capitals, accents included, and the suffix is added as given.
    EXPECT_EQ(w->windowTitle(), QStringLiteral("COMPAÑÍA DEMOSTRACIÓN  -  PRUEBA"));
    EXPECT_EQ(w->parentWidget(), &menu);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_TRUE(w->isVisible());

    // A window that refuses to close (pending data) keeps the menu hidden.
    frmVentanaPrueba->RehusaCerrar = true;
    w->close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_FALSE(menu.isVisible());

    frmVentanaPrueba->RehusaCerrar = false;
    w->close();
    QCoreApplication::processEvents();
    // processEvents does not carry out a deferred deletion here, so it is delivered explicitly
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(frmVentanaPrueba, nullptr);

    // A second opening is a new instance.
    QWidget *otra = VentanasRegistro::abre(QStringLiteral("TfrmVentanaPrueba"), &menu, QStringLiteral("  -  PRUEBA"));
    // No modes are passed, so VersionCFDI must be empty and not the "4.0" of the first window.
    EXPECT_EQ(otra, frmVentanaPrueba);
    EXPECT_TRUE(frmVentanaPrueba->VersionCFDI.isEmpty());
    dbmAdministrativo = antes;
}

TEST(VentanasRegistro, UnknownClassOrModeFieldIsAProgrammingFault) {
    QMainWindow menu;
    EXPECT_THROW(VentanasRegistro::abre(QStringLiteral("TfrmNoExiste"), &menu, QString()), std::logic_error);
    // TipoNota is not among the registered mode fields.
    EXPECT_THROW(VentanasRegistro::abre(QStringLiteral("TfrmVentanaPrueba"), &menu, QString(),
                                        {{QStringLiteral("TipoNota"), QStringLiteral("Cargo")}}),
                 std::logic_error);
    EXPECT_TRUE(VentanasRegistro::registrada(QStringLiteral("TfrmVentanaPrueba")));
}
