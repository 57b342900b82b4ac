#pragma once

#include "pickers/ListaMarcable.h"

#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class TfrmFiltrosCatalogos;
}
class Tfunc;
class ReceptorFiltroCatalogo;

// "FILTRAR CATÁLOGOS": each company's narrowing of the SAT catalogues its
// CFDI windows offer.  For one of 16 catalogues it shows the company's list
// (tab "CATÁLOGO FILTRADO") and the whole catalogue, optionally narrowed by a
// piece of the description, with the company's entries ticked (tab
// "FILTRAR"); ticked entries are added to or removed from the company's list
// through the catalogue's procedures.  Opened from the main menu on any
// catalogue, or by a CFDI window for one catalogue, which gets its lists of
// that catalogue refilled as the window closes.
class TfrmFiltrosCatalogos : public QWidget {
public:
    // One catalogue the window serves: its views and columns (fixed names,
    // never the user's text) and the company list's procedures.
    struct Catalogo {
        const char *nombre;        // as the combo lists it (UTF-8)
        const char *vista;         // the whole catalogue
        const char *vistaEmpresa;  // the company's list (has idempresa)
        const char *clave;         // key column
        const char *descripcion;   // description column
        const char *orden;         // order column of both lists
        int (*alta)(Tfunc &, const QString &clave, const QString &descripcion);
        int (*elimina)(Tfunc &, const QString &clave, const QString &descripcion);
    };
    // The 16 catalogues, in the combo's order (after "[Seleccione]").
    static const std::vector<Catalogo> &Catalogos();
    // The catalogue of that name (compared trimmed and upper-cased), or null.
    static const Catalogo *BuscaCatalogo(const QString &nombre);

    explicit TfrmFiltrosCatalogos(QWidget *parent = nullptr);
    ~TfrmFiltrosCatalogos() override;

    std::unique_ptr<Ui::TfrmFiltrosCatalogos> ui;

    // Set by the opener before the window is shown: the caller key (empty
    // from the menu) and the catalogue to work on (empty: the user chooses).
    // CatalogoSAT then holds the catalogue last loaded.
    QString Origen;
    QString CatalogoSAT;
    // The window that gets its lists refilled on close (default: the owner,
    // when it is a ReceptorFiltroCatalogo).
    ReceptorFiltroCatalogo *Receptor = nullptr;

    // The company's list and the whole catalogue shown in the two trees.
    qv::sales::ListaMarcable Empresa, Completo;

    void FormCreate();
    void FormShow();
    void FormClose();
    void cbxCatalogoChange();
    void btnSeleccionarCatalogoClick();
    void btnActualizarClick();
    void btnFiltrarClick();
    void btnBuscarClick();
    void btnCargarBDClick();
    void btnVerCatalogoClick();
    void btnEliminarSelClick();
    void btnLimpiarClick();
    void btnSalirClick();
    // The company's list into trvCatalogo; the whole catalogue, narrowed by
    // `busqueda` when it is not blank, into trvCatalogoFiltro with the
    // company's entries (same key and description) ticked.
    void CargarCatalogoEmpresa(const Catalogo &c);
    void CargarCatalogoCompleto(const Catalogo &c, const QString &busqueda);
    // Both trees of the catalogue named by CatalogoSAT, the whole catalogue
    // unnarrowed.
    void Carga();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool mostrada_ = false;
    bool entregado_ = false;
    // The company's rows of the catalogue, in its order.
    std::vector<qv::sales::EntradaCatalogo> LeeEmpresa(const Catalogo &c) const;
    void CargaCompleto(const Catalogo &c, const QString &busqueda,
                       const std::vector<qv::sales::EntradaCatalogo> &empresa);
    // Runs the catalogue's add or remove procedure for each entry in one
    // unit of work; false (nothing kept) when one of them refused.
    bool Aplica(const std::vector<qv::sales::EntradaCatalogo> &entradas, bool agregar);
};

extern TfrmFiltrosCatalogos *frmFiltrosCatalogos;
