#include "gera_s2190.h"

#include "esocial_comp.h"
#include "grupos_trabalhador_gerador.h"

namespace zorv::esocial {

int ItemDoFuncionario(const QVariant& matricula, int idFuncionario) {
    const int numero = TGruposTrabalhador::ItemDaMatricula(matricula, 0);
    return numero > 0 ? numero : idFuncionario;
}

bool TGeraS2190::Monta() {
    ConsultaPreparada q = Consulta(QStringLiteral("select id_funcionario, funmat, funcpf, funadm, funnct "
                                          "from fo_funcionarios "
                                          "where id_funcionario = :funcionario"),
                           {{QStringLiteral("funcionario"), fidretRegistro}});
    if (!q.next()) return false;
    const int idFuncionario = q.value(0).toInt();

    auto& item = Componente().Eventos().NaoPeriodicos.S2190.Add();
    TEvtAdmPrelim& e = item.EvtAdmPrelim;
    PreparaTrabalhador(e);

    // Counted from the admission; due by the end of the day before the work
    // starts.
    const QDate admissao = q.value(3).toDate();
    Linha() = {QStringLiteral("FO_FUNCIONARIOS"), QStringLiteral("ID_FUNCIONARIO"), idFuncionario,
               ItemDoFuncionario(q.value(1), idFuncionario), AgendaEvento::Sempre, admissao};
    if (admissao.isValid()) LimiteAgenda(admissao.addDays(-1));

    const QString tabela = QStringLiteral("FO_FUNCIONARIOS");
    e.InfoRegPrelim.cpfTrab = Digitos(q.value(2));
    e.InfoRegPrelim.dtNascto = Data(q.value(4), tabela, QStringLiteral("FUNNCT"));
    e.InfoRegPrelim.dtAdm = Data(q.value(3), tabela, QStringLiteral("FUNADM"));
    return true;
}

}  // namespace zorv::esocial
