#pragma once

#include "platform/ui/Lista.h"
#include "platform/ui/ModeloLista.h"

#include <QStringList>
#include <optional>
#include <vector>

namespace qv::ui {

// A group of parallel lists filled in step from the rows of one query: one
// item per row in every list, so one index means one row in all of them.
//
//   ListasParalelas g{{&cboNombre, u"[Seleccione]"_s}, {&cboID, u"0"_s}};
//   g.limpia();                       // every list holds its first entry
//   for (...) g.agrega({nombre, id}); // buffered
//   g.publica(0);                     // items go to the widgets, index 0
//
// Rows are gathered and handed to each list in one go when the group is
// published.  When something throws before that (a database error, a NULL
// the reader refuses), the destructor still hands over the rows gathered so
// far, so the lists show the first entries and the earlier rows, in step.
class ListasParalelas {
public:
    struct Miembro {
        Miembro(Lista *l, std::optional<QString> primera = std::nullopt) : lista(l), primera(std::move(primera)) {}
        Miembro(Lista &l, std::optional<QString> primera = std::nullopt) : lista(&l), primera(std::move(primera)) {}
        Lista *lista;
        std::optional<QString> primera;  // the first entry; none for lists without one
    };

    ListasParalelas(std::vector<Miembro> miembros);
    ~ListasParalelas();
    ListasParalelas(const ListasParalelas &) = delete;
    ListasParalelas &operator=(const ListasParalelas &) = delete;

    int size() const { return int(miembros_.size()); }

    // Empties every list and adds its first entry.
    void limpia();
    // One row: one text per list, in the group's order.  A row with another
    // number of texts is refused (it would put the lists out of step).
    void agrega(const QStringList &fila);
    void agrega(QStringList &&fila);
    // One row written straight into the lists' buffers, one text per list in
    // the group's order, without a row of its own in between.
    class Fila {
    public:
        Fila &operator<<(QString &&texto);
        Fila &operator<<(const QString &texto);

    private:
        friend class ListasParalelas;
        explicit Fila(ListasParalelas &grupo) : grupo_(grupo) {}
        ListasParalelas &grupo_;
        size_t escritas_ = 0;
    };
    // Adds the row `escribe(Fila &)` writes.  A row left with another number
    // of texts than lists is taken back and refused, and one whose writer
    // throws is taken back before the exception goes on: the lists stay in
    // step, as with a row handed whole.
    template <class Escritor>
    void agregaEscrita(Escritor &&escribe) {
        Fila fila(*this);
        try {
            escribe(fila);
        } catch (...) {
            retira(fila.escritas_);
            throw;
        }
        cierra(fila.escritas_);
    }
    // Makes room for that many more rows in every list's buffer.
    void reserva(int filas);
    // Rows gathered so far.
    int filas() const { return filas_; }
    // Hands the rows to the lists.  `indice` is set on the list at position
    // `lista` of the group (-1 leaves every list without a choice).
    void publica(int indice = 0, int lista = 0);
    // Hands the rows over and sets the same index on every list named.
    void publicaEn(int indice, std::initializer_list<int> listas);

private:
    void entrega();
    // The texts of an unfinished row, from its first `escritas` columns.
    void retira(size_t escritas);
    void cierra(size_t escritas);

    // One list's texts as they are gathered: past the first, in blocks of a
    // fixed size, so a long fill never moves what it gathered to make room
    // (a list of 100,000 texts grown in place is moved some twenty times);
    // joined once at the hand-over.
    class Bloques {
    public:
        void vacia() { bloques_.clear(); }
        void agrega(QString &&texto);
        void quitaUltimo();
        void reserva(qsizetype filas);
        QStringList junta();

    private:
        std::vector<QStringList> bloques_;
    };

    std::vector<Miembro> miembros_;
    std::vector<Bloques> columnas_;
    // From the emptying to the hand-over: the lists replaced are freed once
    // the new rows are in.
    std::optional<SueltaAlTerminar> sueltaDespues_;
    int filas_ = 0;
    bool entregado_ = true;
};

}  // namespace qv::ui
