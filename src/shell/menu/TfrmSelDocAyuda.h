#pragma once

#include <QWidget>
#include <memory>

class QStandardItemModel;
class QSortFilterProxyModel;
namespace Ui {
class TfrmSelDocAyuda;
}

// "CONFIGURAR DOCUMENTOS DE AYUDA": which help document each registered
// window (and each of its references) opens.  Every registered window and
// reference is a row; the document is chosen from the registered documents
// and "Guardar" registers the links that changed.  From here the window and
// document registries are opened.  A module window of the main menu.
class TfrmSelDocAyuda : public QWidget {
public:
    // Grid columns.
    enum Columna {
        ColFijo = 0,
        ColForma,
        ColReferencia,
        ColDocumento,
        ColIDForma,
        ColIDFormaReferencia,
        ColIDDocumento,
        ColIDFormaDocAyuda,
        ColDocActual,
        NumColumnas
    };

    explicit TfrmSelDocAyuda(QWidget *parent = nullptr);
    ~TfrmSelDocAyuda() override;

    std::unique_ptr<Ui::TfrmSelDocAyuda> ui;

    void FormCreate();
    void FormShow();
    void FormClose();
    void btnActualizarClick();
    void btnGuardarClick();
    void btnAgregarFormaClick();
    void btnAgregarDocumentoClick();
    void edtBuscarFormaChange();
    void edtBuscarDocumentoChange();
    void btnSalirClick();

    // The documents offered for a row: one blank and every registered name.
    QStringList DocumentosRegistrados() const;
    // Chooses a document for a row of the shown grid, as the drop-down does.
    void EligeDocumento(int fila, const QString &documento);

    QStandardItemModel *modelo() const { return modelo_; }
    QSortFilterProxyModel *filtro() const { return filtro_; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void filtra(int columna, const QString &texto);
    void colorea(int fila);

    QStandardItemModel *modelo_ = nullptr;
    QSortFilterProxyModel *filtro_ = nullptr;
};

extern TfrmSelDocAyuda *frmSelDocAyuda;
