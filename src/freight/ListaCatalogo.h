#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

class ModeloRejilla;
class QLineEdit;
class QTableView;

namespace qv::db {
class Query;
}

namespace qv::freight {

// The list every freight catalogue window shows below its capture (drivers,
// trucks, permit holders, cities, types, fractions, tariffs): one table view
// over a grid model filled by one query, a 28-pixel header of centred
// captions, rows of 21 pixels, hidden id columns, always at least one (empty)
// row; a record just saved is appended at the end in light blue and scrolled
// into view, a record changed is rewritten where its id stands.
class ListaCatalogo {
public:
    struct Columna {
        QString titulo;
        int ancho = 0;  // 0: as wide as the caption and the cells need
        bool oculta = false;
    };
    ListaCatalogo(QTableView *vista, const QList<Columna> &columnas);

    // Replaces the rows with one row per record of `q` (opened here and
    // closed at its end), built by `fila`.
    void llena(db::Query &q, const std::function<QStringList(db::Query &)> &fila);
    // Empties the list down to its one empty row.
    void vacia();
    // A record just saved: the last row when it is empty, else a new one;
    // painted light blue and shown.  Gives the row.
    int agrega(const QStringList &celdas);
    // Rewrites the first row whose column `col` holds `valor`; -1 when none.
    int reescribe(int col, const QString &valor, const QStringList &celdas);
    // The first row whose column `col` holds `valor`; -1 when none.
    int filaDe(int col, const QString &valor) const;

    QString celda(int col, int fila) const;
    void ponCelda(int col, int fila, const QString &texto);
    int filas() const;
    // The rows holding some text (the empty row does not count).
    int filasConDatos() const;
    ModeloRejilla *modelo() const { return modelo_; }
    QTableView *vista() const { return vista_; }

    // Fits the columns to their text (after the model was filled directly).
    void ajusta();

private:
    bool filaVacia(int fila) const;
    QTableView *vista_;
    ModeloRejilla *modelo_;
    QList<Columna> columnas_;
};

// Whether leaving a number edit should look the number up: its text changed
// since the last lookup and is a whole number (anything else is told by the
// save, once).  Keeps the text as the one looked up.
bool numeroPorBuscar(const QLineEdit *edit, QString &buscado);

// A query of the current company and branch (bound as :e and :s) with the
// other values given, opened.
std::unique_ptr<db::Query> consultaEmpresa(const QString &sql,
                                           std::initializer_list<std::pair<const char *, QVariant>> valores = {});

}  // namespace qv::freight
