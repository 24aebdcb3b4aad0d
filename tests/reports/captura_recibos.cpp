// Screenshot helper of "Folha e recibo de pagamento": on a copy of the
// template database, March 2024 of the sample company written as a
// finished month (salary, INSS, IRRF, totals, FGTS and bases of each
// employee), every document of the screen (slips of the four models, the
// analytic and the synthetic sheets, the cheques) written to PDF through
// the screen's own runs, then the screen shown as the program
// shows it until the ready file is removed. Run under Xvfb by
// scripts/screenshot_recibos.sh:
//   reports_captura_recibos <ready file> <output folder>
#include "banco.h"
#include "captura.h"
#include "contexto.h"
#include "sessao.h"
#include "dm_conexao_sql.h"
#include "exportacao.h"
#include "inicio_folha.h"
#include "mensagens.h"
#include "moeda.h"
#include "relatorios.h"
#include "teste_base.h"
#include "ui/frm_rel_rec_pagto.h"

#include <QApplication>
#include <QDir>
#include <QSqlQuery>
#include <QThread>
#include <QTimer>


namespace {

using zorv::teste::falha;

QVariant texto(zorv::Moeda m) { return QString::fromStdString(m.texto(2)); }

// One finished month: 12 % INSS up to the ceiling of the sample, IRRF over
// what is left above 2259.20 at 7.5 %, FGTS 8 %.
void gravaMes(QSqlDatabase db, int empresa) {
    QSqlQuery f = zorv::executar(db, "SELECT F.ID_FUNCIONARIO, S.OUT_SALARIO FROM FO_FUNCIONARIOS F "
                                     "LEFT JOIN FO_SALARIO(2024, 3, F.ID_FUNCIONARIO) S ON 1 = 1 WHERE F.ID_EMPRESA = ?",
                                 {empresa});
    std::vector<std::pair<int, zorv::Moeda>> funcionarios;
    while (f.next()) funcionarios.emplace_back(f.value(0).toInt(), zorv::Moeda::deTexto(f.value(1).toString().toStdString(), 2).value_or(zorv::Moeda{}));
    for (auto [id, salario] : funcionarios) {
        using zorv::Arredondamento;
        const auto dois = [](zorv::Moeda m) { return m.arredondado(2, Arredondamento::MeioAcima); };
        const zorv::Moeda inss = dois(salario.percentual(zorv::Moeda::deInteiro(12), Arredondamento::MeioAcima));
        const zorv::Moeda base = salario - inss;
        const zorv::Moeda faixa = *zorv::Moeda::deTexto("2259.20", 2);
        zorv::Moeda irrf{};
        if (base > faixa) irrf = dois((base - faixa).percentual(*zorv::Moeda::deTexto("7.5", 2), Arredondamento::MeioAcima));
        const zorv::Moeda descontos = inss + irrf;
        const zorv::Moeda fgts = dois(salario.percentual(zorv::Moeda::deInteiro(8), Arredondamento::MeioAcima));
        const std::vector<std::tuple<int, zorv::Moeda, zorv::Moeda>> linhas{
            {1, salario, zorv::Moeda::deInteiro(30)}, {501, inss, zorv::Moeda::deInteiro(12)}, {502, irrf, {}},
            {903, salario, {}}, {904, descontos, {}}, {905, salario - descontos, {}}, {906, fgts, {}},
            {909, salario, {}}, {910, salario, {}}, {923, salario, zorv::Moeda::deInteiro(12)}, {924, base, {}}};
        for (const auto& [codigo, valor, referencia] : linhas) {
            if (codigo == 502 && valor == zorv::Moeda{}) continue;
            zorv::executar(db,
                           "INSERT INTO FO_EVENTOS_CALCULADOS (ID_EVENTOS_CALCULADOS, ID_FUNCIONARIO, PROCOD, ANO, MES, "
                           "MOVIMENTO, ID_FO_EVENTOS, ID_EMPRESA, ID_FILIAL, DEPARTAMENTO, REFERENCIA, VALOR, LANCAMENTO) "
                           "SELECT GEN_ID(GEN_ID_FO_EVENTOS_CALCULADOS, 1), ?, PROCOD, 2024, 3, 1, ID_FO_EVENTOS, ID_EMPRESA, "
                           "(SELECT ID_FILIAL FROM FO_FUNCIONARIOS WHERE ID_FUNCIONARIO = ?), 0, "
                           "CAST(CAST(? AS VARCHAR(20)) AS NUMERIC(15,2)), CAST(CAST(? AS VARCHAR(20)) AS NUMERIC(15,2)), 0 "
                           "FROM FO_EVENTOS WHERE ID_EMPRESA = ? AND PROCOD = ?",
                           {id, id, texto(referencia), texto(valor), empresa, codigo});
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) return falha("uso: reports_captura_recibos <arquivo pronto> <pasta de saída>");
    const QString pronto = args[1];
    const QDir saida(args[2]);
    zorv::InstalaTraducoesQt();

    zorv::teste::BancoDeCaptura base;
    if (!base.erro.isEmpty()) return falha(base.erro);
    zorv::GravadorDeMensagens& msgs = base.mensagens;
    zorv::TDmConexaoSql& dm = base.dm();
    zorv::TFrmRelFolha host(dm);
    if (!zorv::teste::EntraNaPrimeiraEmpresa(dm.conexao())) return falha("sem empresa");
    zorv::vDataMovimento = QDate(2024, 3, 1);
    host.sessao = zorv::SessaoDaJanela();  // as the main window hands it
    try {
        zorv::emTransacao(dm.conexao(), [&] { gravaMes(dm.conexao(), zorv::vIdEmpresa); });
    } catch (const std::exception& e) {
        return falha(QString::fromUtf8(e.what()));
    }

    // Each document the screen prints goes to a PDF of the output folder.
    QString proximo;
    zorv::TRelatorios::GanchoPreview = [&](zorv::TRelatorios& r) {
        zorv::rel::ExportaPdf(r.Paginas(), saida.filePath(proximo));
    };
    zorv::TFrmRelRecPagto tela(host);
    tela.sessao.empresa = zorv::vIdEmpresa;
    tela.sessao.movimento = QDate(2024, 3, 1);
    if (!tela.Prepara()) return falha("lista de funcionários");
    auto& l = tela.logica();
    const std::vector<std::pair<int, QString>> documentos{{zorv::RelRecPagto::Recibos, "recibo_a4.pdf"},
                                                          {zorv::RelRecPagto::FolhaAnalitica, "folha_analitica.pdf"},
                                                          {zorv::RelRecPagto::FolhaSintetica, "folha_sintetica.pdf"}};
    l.linha1 = QStringLiteral("Feliz aniversário aos colegas de março!");
    for (const auto& [impressao, arquivo] : documentos) {
        proximo = arquivo;
        l.DefineImpressao(impressao);
        l.porDepartamento = impressao != zorv::RelRecPagto::Recibos;
        l.Relatorio();
    }
    // The other slip models and the cheques (the receipts for every
    // employee of the sample, whatever his category).
    l.DefineImpressao(zorv::RelRecPagto::Recibos);
    l.porDepartamento = false;
    const std::vector<std::pair<int, QString>> modelos{{zorv::RelRecPagto::FormularioContinuo, "recibo_lab2.pdf"},
                                                       {zorv::RelRecPagto::Autonomo, "recibo_rpa.pdf"},
                                                       {zorv::RelRecPagto::ProLabore, "recibo_prolabore.pdf"}};
    for (const auto& [m, arquivo] : modelos) {
        proximo = arquivo;
        l.DefineModelo(m);
        l.DefineClassificacao(zorv::RelRecPagto::Todos);
        l.Relatorio();
    }
    proximo = "cheques.pdf";
    l.DefineImpressao(zorv::RelRecPagto::Cheques);
    l.Relatorio();
    if (!msgs->textos().empty()) return falha("mensagem: " + msgs->textos().back());
    l.DefineImpressao(zorv::RelRecPagto::Recibos);
    l.DefineModelo(zorv::RelRecPagto::FolhaBranca);

    // The screen, as the program shows it, until the script has its picture.
    QTimer::singleShot(500, [&] { zorv::teste::MarcaPronto(pronto, {}, [&] { tela.reject(); }); });
    tela.exec();
    return 0;
}
