#include "platform/ui/ListasParalelas.h"

#include <stdexcept>
#include <utility>

namespace qv::ui {

ListasParalelas::ListasParalelas(std::vector<Miembro> miembros)
    : miembros_(std::move(miembros)), columnas_(miembros_.size()) {}

ListasParalelas::~ListasParalelas() {
    try {
        entrega();
    } catch (...) {
    }
}

void ListasParalelas::limpia() {
    if (!sueltaDespues_) sueltaDespues_.emplace();
    for (auto &c : columnas_) c.clear();
    filas_ = 0;
    for (const auto &m : miembros_) {
        if (m.primera)
            m.lista->assign(QStringList{*m.primera});
        else
            m.lista->clear();
    }
    entregado_ = false;
}

void ListasParalelas::agrega(const QStringList &fila) {
    if (fila.size() != qsizetype(miembros_.size()))
        throw std::logic_error("ListasParalelas: una fila con otro número de columnas que listas");
    for (size_t i = 0; i < miembros_.size(); ++i) columnas_[i].append(fila[qsizetype(i)]);
    ++filas_;
    entregado_ = false;
}

void ListasParalelas::agrega(QStringList &&fila) {
    if (fila.size() != qsizetype(miembros_.size()))
        throw std::logic_error("ListasParalelas: una fila con otro número de columnas que listas");
    // A row built for the group alone: its texts move into the columns.
    for (size_t i = 0; i < miembros_.size(); ++i) columnas_[i].append(std::move(fila[qsizetype(i)]));
    ++filas_;
    entregado_ = false;
}

ListasParalelas::Fila &ListasParalelas::Fila::operator<<(QString &&texto) {
    if (escritas_ >= grupo_.miembros_.size()) {
        grupo_.retira(escritas_);
        escritas_ = 0;
        throw std::logic_error("ListasParalelas: una fila con más columnas que listas");
    }
    grupo_.columnas_[escritas_++].append(std::move(texto));
    return *this;
}

ListasParalelas::Fila &ListasParalelas::Fila::operator<<(const QString &texto) {
    return *this << QString(texto);
}

void ListasParalelas::retira(size_t escritas) {
    for (size_t i = 0; i < escritas && i < columnas_.size(); ++i) columnas_[i].removeLast();
}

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
    for (auto &c : columnas_) c.reserve(c.size() + filas);
}

void ListasParalelas::entrega() {
    if (entregado_) return;
    entregado_ = true;
    for (size_t i = 0; i < miembros_.size(); ++i) {
        miembros_[i].lista->append(std::move(columnas_[i]));
        columnas_[i] = QStringList();
    }
    filas_ = 0;
    sueltaDespues_.reset();
}

void ListasParalelas::publica(int indice, int lista) {
    entrega();
    if (lista >= 0 && lista < size()) miembros_[size_t(lista)].lista->setItemIndex(indice);
}

void ListasParalelas::publicaEn(int indice, std::initializer_list<int> listas) {
    entrega();
    for (int l : listas)
        if (l >= 0 && l < size()) miembros_[size_t(l)].lista->setItemIndex(indice);
}

}  // namespace qv::ui
