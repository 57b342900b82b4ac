#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmSeleccionaMes;
}

// "Seleccione el mes": the month a new complementary declaration is typed
// in (0 when the dialog closes without one).
class TfrmSeleccionaMes : public QDialog {
public:
    explicit TfrmSeleccionaMes(QWidget *parent = nullptr);
    ~TfrmSeleccionaMes() override;

    std::unique_ptr<Ui::TfrmSeleccionaMes> ui;
    QString Origen;
    int Mes = 0;

    void btnAplicarClick();
};

extern TfrmSeleccionaMes *frmSeleccionaMes;
