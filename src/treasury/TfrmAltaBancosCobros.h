#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmAltaBancosCobros;
}

// "ALTA BANCOS DE COBRO": adds banks to the catalogue of the banks that issue
// the cheques and transfers customers pay with; it neither changes nor
// deletes them.
class TfrmAltaBancosCobros : public QWidget {
public:
    explicit TfrmAltaBancosCobros(QWidget *parent = nullptr);
    ~TfrmAltaBancosCobros() override;

    std::unique_ptr<Ui::TfrmAltaBancosCobros> ui;

    void FormCreate();
    void edtNumBancoExit();
    void btnGuardarClick();
    void btnCancelarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void habilita(bool si);
    int siguienteNumero() const;
};

extern TfrmAltaBancosCobros *frmAltaBancosCobros;
