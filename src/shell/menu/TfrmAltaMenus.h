#pragma once

#include <QWidget>
#include <memory>

class QTreeWidgetItem;
namespace Ui {
class TfrmAltaMenus;
}

// "ALTA DE MENÚS": the central menu registry as a tree under "PRINCIPAL",
// and the registration of new entries under the node chosen.  A module window
// of the main menu.
class TfrmAltaMenus : public QWidget {
public:
    explicit TfrmAltaMenus(QWidget *parent = nullptr);
    ~TfrmAltaMenus() override;

    std::unique_ptr<Ui::TfrmAltaMenus> ui;

    // The selected node's tree level and trimmed title.
    int NivelSeleccionado = 0;
    QString MenuSeleccionado;
    // Level and parent of the entry registered last, and the result.
    int NivelMenu = 0;
    int IDMenuAntecesor = 0;
    int Resultado = 0;

    void FormShow();
    void FormClose();
    void LlenaArbol();
    void trvMenusChange();
    void btnGuardarClick();
    void btnActualizarClick();
    void btnSalirClick();

    // The tree level of a node (the root "PRINCIPAL" is 0).
    static int NivelDe(const QTreeWidgetItem *item);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};

extern TfrmAltaMenus *frmAltaMenus;
