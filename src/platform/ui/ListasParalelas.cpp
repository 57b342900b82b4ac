/*
 * Gathers rows column by column and hands each column to its list in one append. Buffer i belongs
 * to list i, and between calls all buffers hold the same number of texts; a row that fails halfway
 * is withdrawn to keep this true. limpia starts a fill, the agrega methods add rows, and publica,
 * publicaEn or the destructor hand them over once. The lists are not owned and must outlive the
 * group, since its destructor may still append to them.
 */
#include "platform/ui/ListasParalelas.h"

#include <stdexcept>
#include <utility>

namespace qv::ui {

// The buffers are counted from the member, already initialised by then, because the parameter has
// been moved from.
ListasParalelas::ListasParalelas(std::vector<Miembro> miembros)
    : miembros_(std::move(miembros)), columnas_(miembros_.size()) {}

ListasParalelas::~ListasParalelas() {
    // An exception leaving a destructor would end the program, so a failure in this last hand-over
    // is swallowed.
    try {
        entrega();
    } catch (...) {
    }
}

namespace {

// Texts a block past the first holds.
constexpr qsizetype kBloque = 16384;

}  // namespace

void ListasParalelas::Bloques::agrega(QString &&texto) {
    if (bloques_.empty()) bloques_.emplace_back();
    QStringList *b = &bloques_.back();
    // A block is left only when it holds kBloque texts and has no spare capacity, so a first block
    // with room reserved for 50,000 is filled before another is opened.
    if (b->size() >= kBloque && b->size() >= b->capacity()) {
        b = &bloques_.emplace_back();
        b->reserve(kBloque);
    }
    b->append(std::move(texto));
}

// Withdrawing the only text of a new block leaves that block empty, so empty ones are dropped
// first to reach the last real text.
void ListasParalelas::Bloques::quitaUltimo() {
    while (bloques_.size() > 1 && bloques_.back().isEmpty()) bloques_.pop_back();
    if (!bloques_.empty() && !bloques_.back().isEmpty()) bloques_.back().removeLast();
}

void ListasParalelas::Bloques::reserva(qsizetype filas) {
    if (bloques_.empty()) bloques_.emplace_back();
    QStringList &b = bloques_.back();
    b.reserve(b.size() + filas);
}

// A single block is moved out whole; several are joined into a list sized beforehand. Either way
// the buffer ends empty, ready for the next fill.
QStringList ListasParalelas::Bloques::junta() {
    QStringList todos;
    if (bloques_.size() == 1) {
        todos = std::move(bloques_.front());
    } else if (!bloques_.empty()) {
        qsizetype n = 0;
        for (const QStringList &b : bloques_) n += b.size();
        todos.reserve(n);
        for (QStringList &b : bloques_) todos.append(std::move(b));
    }
    bloques_.clear();
    return todos;
}

// Rows gathered but not yet handed over are discarded.
void ListasParalelas::limpia() {
    if (!sueltaDespues_) sueltaDespues_.emplace();
    filas_ = 0;
    for (size_t i = 0; i < miembros_.size(); ++i) {
        const Miembro &m = miembros_[i];
        columnas_[i].vacia();
        if (m.primera)
            m.lista->assign(QStringList{*m.primera});
        else
            m.lista->clear();
    }
    // Set even when no row follows, so that the hand-over still runs and releases sueltaDespues_.
    entregado_ = false;
}

void ListasParalelas::agrega(const QStringList &fila) {
    // Checked before any buffer is touched, so a refused row leaves nothing to undo.
    if (fila.size() != qsizetype(miembros_.size()))
        throw std::logic_error("ListasParalelas: una fila con otro número de columnas que listas");
    for (size_t i = 0; i < miembros_.size(); ++i) columnas_[i].agrega(QString(fila[qsizetype(i)]));
    ++filas_;
    entregado_ = false;
}

void ListasParalelas::agrega(QStringList &&fila) {
    if (fila.size() != qsizetype(miembros_.size()))
        throw std::logic_error("ListasParalelas: una fila con otro número de columnas que listas");
    // A row built for the group alone: its texts move into the columns.
    for (size_t i = 0; i < miembros_.size(); ++i) columnas_[i].agrega(std::move(fila[qsizetype(i)]));
    ++filas_;
    entregado_ = false;
}

ListasParalelas::Fila &ListasParalelas::Fila::operator<<(QString &&texto) {
    if (escritas_ >= grupo_.miembros_.size()) {
        grupo_.retira(escritas_);
        // The row is already withdrawn; without the zero, the handler in agregaEscrita would
        // withdraw again and take texts from the previous row.
        escritas_ = 0;
        throw std::logic_error("ListasParalelas: una fila con más columnas que listas");
    }
    grupo_.columnas_[escritas_++].agrega(std::move(texto));
    return *this;
}

ListasParalelas::Fila &ListasParalelas::Fila::operator<<(const QString &texto) {
    return *this << QString(texto);
}

void ListasParalelas::retira(size_t escritas) {
    for (size_t i = 0; i < escritas && i < columnas_.size(); ++i) columnas_[i].quitaUltimo();
}

// With three lists and two texts written, the last text of the first two buffers is removed and
// the row refused.
void ListasParalelas::cierra(size_t escritas) {
    if (escritas != miembros_.size()) {
        retira(escritas);
        throw std::logic_error("ListasParalelas: una fila con otro número de columnas que listas");
    }
    ++filas_;
    entregado_ = false;
}

void ListasParalelas::reserva(int filas) {
    if (filas <= 0) return;
    for (auto &c : columnas_) c.reserva(filas);
}

void ListasParalelas::entrega() {
    if (entregado_) return;
    // Set before the loop, so if an append throws, the destructor does not append again to lists
    // already served.
    entregado_ = true;
    for (size_t i = 0; i < miembros_.size(); ++i) {
        miembros_[i].lista->append(columnas_[i].junta());
    }
    filas_ = 0;
    sueltaDespues_.reset();
}

void ListasParalelas::publica(int indice, int lista) {
    // The rows must be in first: setItemIndex turns an index past the current items into -1.
    entrega();
    if (lista >= 0 && lista < size()) miembros_[size_t(lista)].lista->setItemIndex(indice);
}

void ListasParalelas::publicaEn(int indice, std::initializer_list<int> listas) {
    entrega();
    for (int l : listas)
        if (l >= 0 && l < size()) miembros_[size_t(l)].lista->setItemIndex(indice);
}

}  // namespace qv::ui
