// The holidays ("Feriado"): one FERIADO row per day and month ("dd/mm"),
// recurring every year, national, of a state or of a municipality. A plain
// list with direct insert and delete statements, not a record controller;
// TFrmCadFeriado (ui/frm_cad_feriado.h) is the screen.
#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>

#include <vector>

namespace zorv {

class CadFeriado {
public:
    enum Tipo { Nacional = 0, Estadual = 1, Municipal = 2 };

    struct Linha {
        QString diaMes;
        QString descricao;
        int tipo = Nacional;
        int codigo = 0;      // ID_ESTADO (state) or CMUCOD (municipality)
        QString localidade;  // "N - Nacional", "E - " + state, "M - " + town
    };
    struct Estado {
        int id = 0;     // ID_ESTADO
        QString texto;  // name and abbreviation: "São Paulo(SP)"
    };
    // Which controls a type enables.
    struct Habilitados {
        bool estado = false, cidade = false;
        bool operator==(const Habilitados&) const = default;
    };
    // What Inserir ended in; the screen puts the focus accordingly.
    enum class Resultado { Inserido, DataInvalida, SemDescricao, SemMunicipio, JaInformado, Erro };

    explicit CadFeriado(QSqlDatabase db = QSqlDatabase());

    // The type choice's captions, in the order of TIPO.
    static QStringList TextosTipo();
    static Habilitados HabilitadosPara(int tipo);
    // The key of a date: "dd/MM" whatever the desktop's date format.
    static QString DiaMes(const QDate& data);
    // The abbreviation in a state's text: the two characters after "(".
    static QString SiglaDoTexto(const QString& texto);

    // The states by name, for the state combo.
    std::vector<Estado> Estados() const;
    // Reads the list (January to December); a failure shows the database's
    // message and leaves it empty.
    bool AbreLista();
    const std::vector<Linha>& linhas() const { return linhas_; }
    // The row of a day, -1 when the list has none.
    int Procura(const QString& diaMes) const;
    // The current row (the one just inserted, else the first).
    int atual = -1;

    // Inserts the holiday of `data` after its checks ("Informar Descrição
    // válida!", "Informar Município válido!", "Feriado já informado!"): the
    // code is the state's (Estadual), the town's (Municipal) or 0. The list
    // is read again and positioned on the new day.
    Resultado Inserir(const QDate& data, const QString& descricao, int tipo, int idEstado, int cmucod);
    // The same with the date as typed ("dd/mm/aaaa"), taken whole: an
    // incomplete or impossible one is refused naming the field "Data".
    Resultado Inserir(const QString& data, const QString& descricao, int tipo, int idEstado, int cmucod);
    // Deletes the holiday of a row after "Confirma a exclusão deste
    // registro?" (default No); false when there is no such row, the clerk
    // says No or the database refuses.
    bool Excluir(int linha);

private:
    QSqlDatabase conexao() const;
    QSqlDatabase db_;
    std::vector<Linha> linhas_;
};

}  // namespace zorv
