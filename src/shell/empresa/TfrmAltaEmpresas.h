#pragma once

#include <QWidget>
#include <memory>

class QTreeWidget;
class QTreeWidgetItem;
namespace Ui {
class TfrmAltaEmpresas;
}

// "ALTA DE EMPRESAS": the current company's master (a new company when the
// current one has no row): fiscal identity, address, settings switches, units
// of measure, seal certificate, the mail panel, and the pages of folio and
// stamping settings per document kind (TfrmAltaEmpresasFolios.cpp) and of
// the series and branches allowed per user (TfrmAltaEmpresasUsuarios.cpp).
class TfrmAltaEmpresas : public QWidget {
public:
    explicit TfrmAltaEmpresas(QWidget *parent = nullptr);
    ~TfrmAltaEmpresas() override;

    std::unique_ptr<Ui::TfrmAltaEmpresas> ui;

    // The company shown (0 while new) and whether it is new.
    int IDEmpresa = 0;
    bool EsNueva = false;
    int NumEmpresa = 0;
    // The number shown to a new company: the save takes it again through the
    // numbering helper, or the next free one when another user took it.
    int NumeroPropuesto = 0;
    // The folio record and the user chosen on their pages (0: none).
    int IDEmpresaFolio = 0;
    int IDUsuario = 0;

    void FormShow();
    void CargaEmpresa();
    void MuestraDatosCorreo();
    bool GuardaUnidadesMedida();
    void cbxTipoPersonaChange();
    void btnSiguienteClick();
    void btnGuardarClick();
    void btnGuardarCSDClick();
    void btnSelectCSDClick();
    void btnQuitarSeleccionClick();
    void btnGuardarUnidadesClick();
    bool grdUnidadMedCanEditCell(int fila, int columna) const;
    void btnTraspasoClick();
    void btnConfigCorreoClick();
    void btnSalirAltaClientesClick();

    // Folio and stamping settings page.
    void LlenaGridFolios();
    void grdEmpFoliosSelectCell(int fila);
    void btnGuardarFoliosClick();
    void btnLimpiarEmpFoliosClick();
    void btnSelectRAVEClick();
    void btnSelectCBBClick();
    void MuestraRenglonFolio(int idFolio, int fila);

    // Users page (administrators only).
    void LlenaUsuarios();
    void LlenaArbolesUsuario();
    void cbxNomUsuarioChange();
    void btnSeleccionarCatalogoClick();
    void btnGuardarUsConfigClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void llenaListas();
    void conectaFolios();
    void conectaUsuarios();
    void limpiaCampos();
    void actualizaSesion();
    // Saves the ticked nodes of a tree under a setting name; false (with the
    // message shown) when a row is refused.
    bool guardaArbol(QTreeWidget *arbol, const QString &nomConfig, const QString &textoError);
};

extern TfrmAltaEmpresas *frmAltaEmpresas;
