#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

namespace Ui {
class TfrmRelacionCatalogoSAT;
}
class QComboBox;

// "RELACIÓN DE CUENTAS SAT": the current company's accounts beside the SAT
// grouping account each is linked to; the SAT cell offers only the SAT
// accounts of the account's title and level, and "Guardar" stores the last
// link picked.
class TfrmRelacionCatalogoSAT : public QWidget {
public:
    explicit TfrmRelacionCatalogoSAT(QWidget *parent = nullptr);
    ~TfrmRelacionCatalogoSAT() override;

    std::unique_ptr<Ui::TfrmRelacionCatalogoSAT> ui;

    enum Columna {
        cFija,
        cCuenta,
        cCuentaSAT,
        cIDCuentaContable,
        cIDCuentaSAT,
        cNomTitulo,
        cEsCtaMayor,
        cCodigoAgrupador,
        cNombreCuenta,
        cIDCuentaSATN,
        cColumnas
    };

    // The pending link: the last pick.
    QString IDCuentaPorRelacionar;
    QString NomCuentaSAT;
    QString IDCuentaSATPorRelacionar;
    // Kept parallel to cbxCtaMayor: the major account's id and its SAT id.
    QStringList cbxIDCta, cbxIDCtaSAT;
    // Kept parallel to the SAT cell's list: code, name and id.
    QStringList cbxCol7, cbxCol8, cbxCtaSAT;

    void FormCreate();
    void btnActualizarClick();
    void btnBuscarCtasClick();
    void btnBuscarCtasSATClick();
    void cbxTipoCuentaChange();
    void cbxCtaMayorChange();
    bool grdCuentasCanEditCell(int fila, int columna) const;
    // Fills the SAT cell's list of a row (and its parallel lists).
    void grdCuentasGetEditorType(int fila, QComboBox *lista);
    void grdCuentasComboChange(int fila, int indice);
    void btnGuardarClick();
    void btnSalirClick();

    // The SAT sub-titles an account title may be grouped under (empty for
    // a title of none of them).
    static QStringList SubtitulosSAT(const QString &titulo);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Filtra(int columna, const QString &texto);
    bool mostrado_ = false;
};

extern TfrmRelacionCatalogoSAT *frmRelacionCatalogoSAT;
