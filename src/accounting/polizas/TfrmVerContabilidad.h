#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TfrmVerContabilidad;
}

// "Contabilidad": the ledger movements posted for one paying document (a
// cheque), grouped by major account, cargos before abonos, with the two
// columns summed at the foot.  Read only; every showing reloads it.
class TfrmVerContabilidad : public QWidget {
public:
    explicit TfrmVerContabilidad(QWidget *parent = nullptr);
    ~TfrmVerContabilidad() override;

    std::unique_ptr<Ui::TfrmVerContabilidad> ui;

    // Set by the opener: the referenced document's code in the ledger ("CH")
    // and its id.
    QString TipoDocContable;
    int IDDocumento = 0;

    void FormCreate();
    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
};

extern TfrmVerContabilidad *frmVerContabilidad;
