#pragma once

#include "platform/money/Rate.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaCuentasContables;
}
class QComboBox;
class QStandardItem;
class QStandardItemModel;
class TfrmModCtaContables;

// "ACTUALIZACIÓN DEL CATÁLOGO DE CUENTAS": the company's fiscal chart as a
// tree, with the pages that add major accounts (under a title) and
// subaccounts (under a major account), each linked to its SAT grouping
// account.  A double click opens the account's modification window.
class TfrmAltaCuentasContables : public QWidget {
public:
    explicit TfrmAltaCuentasContables(QWidget *parent = nullptr);
    ~TfrmAltaCuentasContables() override;

    std::unique_ptr<Ui::TfrmAltaCuentasContables> ui;
    QStandardItemModel *Arbol = nullptr;

    // The account behind the selected node and behind its parent.
    struct Seleccion {
        int id = 0;
        int idAntecesor = 0;
        int nivel = 0;
        QString numero, nombre, nomFijo, naturaleza, tipoCuenta, nomTitulo;
        bool esTitulo = false, esMayor = false;
        qv::Rate porcIEPS;
    };
    Seleccion Cuenta;
    int IDPadre = 0;
    QString NombreSel;
    qv::Rate PorcIEPS;
    QPointer<TfrmModCtaContables> frmMod;

    void FormCreate();
    void FormShow();
    void LlenaArbolCuentas();
    void LlenaCtasMayorSAT();
    void LlenaCuentasSAT(int idCtaMayorSAT);
    void LimpiaCtaMayor();
    bool EsCuentaDeModulo();
    void trvCuentasClick();
    void trvCuentasDblClick();
    void pgcTituloChange();
    void chkTieneIEPSClick();
    void btnRegistarCuentaClick();
    void btnAgregarSubClick();
    void btnCancelarClick();
    void btnActualizarClick();
    void btnHelpClick();

    // The node selected in the tree, or null.
    QStandardItem *NodoSeleccionado() const;
    // Called by the modification window as it closes.
    void CuentaModificada(const QPersistentModelIndex &nodo, int idCuenta, bool posicionCambiada, bool tituloCambiado);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void leeCuenta(int id);
    void limpiaChecks();
    void focoPagina();
};

extern TfrmAltaCuentasContables *frmAltaCuentasContables;

// An id kept with each entry of a list (the hidden id lists of the
// originals): the chosen entry's id, 0 for none.
int IdElegido(const QComboBox *lista);
// The SAT grouping accounts of one level: first-level accounts with
// idCtaMayor 0 and primerNivel true, otherwise those under idCtaMayor.
// The list starts with an empty entry of id 0, which is chosen.
void LlenaListaSAT(QComboBox *lista, bool primerNivel, int idCtaMayor);
// A percentage as the chart windows show it: every decimal it has, none
// trailing ("26.5", "8", "0.2988"), so that what is shown reads back as
// the same rate.
QString TextoPorcentaje(qv::Rate valor);
