#pragma once

#include "data/Tfunc.h"
#include "freight/ListaCatalogo.h"

#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;
class QShowEvent;

namespace qv::freight {

// The frame every freight catalogue window stands on (drivers, trucks,
// permit holders, cities, pick-up and delivery types, fractions, tariffs):
// a capture above, its list below (ListaCatalogo), and the buttons save,
// clear and exit with Esc.  The window fills itself the first time it is
// shown (FormShow); the save runs under the numeric-capture guard, so a
// number or amount typed wrong stops it with its message and focus; Enter on
// the save button presses it.
class VentanaCatalogo : public QWidget {
public:
    explicit VentanaCatalogo(QWidget *parent = nullptr);

    virtual void FormShow() = 0;
    virtual void btnGuardarClick() = 0;
    virtual void btnLimpiarClick() = 0;

    ListaCatalogo &lista() { return *lista_; }

protected:
    // First thing in each window's destructor: the window's fields say
    // nothing more.  A window deleted with the focus in a field (the menu
    // closing with it open) loses that focus while its own members are
    // already gone, and the field's "editingFinished" would run a handler
    // on them.
    void callaCampos();
    // Called by the window's constructor once its form is set up; a window
    // without a list passes no view, one whose exit asks first no exit button.
    void montaCatalogo(QTableView *vista, const QList<ListaCatalogo::Columna> &columnas, QPushButton *guardar,
                       QPushButton *limpiar, QPushButton *salir);
    // The list on paper and in Excel (the tariff windows): three title lines
    // (the print date, the company's legal name in capitals, `titulo`) on
    // the report grid layer; the workbook is proposed as "`titulo`.xlsx" and
    // takes the columns `importes` as amounts.
    void vistaPrevia(const QString &titulo);
    void imprime(const QString &titulo);
    void enviaExcel(const QString &titulo, const QSet<int> &importes);
    // The save button's caption: "&Guardar" for a new record, "&Modificar"
    // for a stored one; the delete button, where the window offers one,
    // shows for a stored record only.
    void modoModificar(bool modificar);
    // Offers "&Eliminar" beside the save button: asks `pregunta`, deletes
    // the record shown (`id`) with its history, refused while a document
    // uses it, says so and clears the capture.
    void ofreceEliminar(Tfunc::CatalogoFletes catalogo, std::function<int()> id, const QString &pregunta,
                        const QString &hecho);
    void showEvent(QShowEvent *event) override;

    std::unique_ptr<ListaCatalogo> lista_;

private:
    QPushButton *guardar_ = nullptr;
    QPushButton *eliminar_ = nullptr;
    bool mostrado_ = false;
};

}  // namespace qv::freight
