#include "rel_inss.h"

#include "ampulheta.h"
#include "banco.h"
#include "dm_conexao_sql.h"
#include "erros_banco.h"
#include "execucao_thread.h"
#include "mensagens.h"
#include "relatorios.h"
#include "rotinas.h"

#include <QSqlQuery>

#include <optional>
#include <stdexcept>

namespace zorv {

namespace {

const QString kNaoEncontrado = QStringLiteral("Relatório não encontrado.");
const QString kSemCodigoSefip = QStringLiteral(
    "Nenhum departamento da empresa tem o código de recolhimento SEFIP (115, 150, 155 ou 211): a GPS e a "
    "conferência sairiam sem valores.\r\nInforme o código SEFIP de cada departamento em Menu Cadastro -> "
    "Departamentos e emita de novo.");
constexpr int kCodigos[] = {115, 150, 155, 211};

QString mesAno(int ano, int mes) {
    return QStringLiteral("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
}

}  // namespace

RelInss::RelInss(TRelatorios& host) : host_(host) {}

int RelInss::codigo() const { return kCodigos[indiceCodigo_ >= 0 && indiceCodigo_ < 4 ? indiceCodigo_ : 0]; }

RelInss::GrupoDctfWeb RelInss::GrupoDctfWebDe(int tipoTributacao, const QString& classificacao) {
    const QString c = classificacao.trimmed().left(2);
    if (c == QLatin1String("85") || c == QLatin1String("60")) return GrupoDctfWeb::OrgaoPublico;
    // Simples Nacional (01..03), MEI (04), individuals (21, 22), exempt
    // charities (80); the regimes Simples, MEI and immune/exempt.
    for (const char* d : {"01", "02", "03", "04", "21", "22", "80"})
        if (c == QLatin1String(d)) return GrupoDctfWeb::Demais;
    if (tipoTributacao >= 4 && tipoTributacao <= 6) return GrupoDctfWeb::Demais;
    return GrupoDctfWeb::PorFaturamento;
}

namespace {

// The first competence of each group (IN RFB 2.005/2021, art. 19; public
// bodies as postponed by IN RFB 2.094/2022).
QDate InicioDctfWeb(RelInss::GrupoDctfWeb g) {
    switch (g) {
    case RelInss::GrupoDctfWeb::OrgaoPublico: return QDate(2022, 10, 1);
    case RelInss::GrupoDctfWeb::Demais: return QDate(2021, 10, 1);
    case RelInss::GrupoDctfWeb::PorFaturamento: break;
    }
    return QDate(2018, 8, 1);  // the earliest: revenue of 2016 above R$ 78 million
}

}  // namespace

bool RelInss::AvisaDctfWeb(GrupoDctfWeb grupo, int ano, int mes) {
    return QDate(ano, mes == 13 ? 12 : mes, 1) >= InicioDctfWeb(grupo);
}

QString RelInss::TextoAvisoDctfWeb() const {
    const bool decimo = movimento() == 132;
    const QString competencia = decimo ? QStringLiteral("13/%1").arg(pAno) : mesAno(pAno, pMes);
    const QString pergunta = QStringLiteral("\r\nImprimir a GPS mesmo assim?");
    const QString darf = QStringLiteral("são declaradas na DCTFWeb, a partir do eSocial, e recolhidas pelo DARF que ela "
                                        "emite (Instrução Normativa RFB 2.005/2021).");
    switch (grupoDctfWeb) {
    case GrupoDctfWeb::OrgaoPublico:
        return QStringLiteral("Desde a competência 10/2022 as contribuições previdenciárias dos órgãos públicos e das "
                              "organizações internacionais %1 A GPS da competência %2 não substitui esse DARF.")
                   .arg(darf, competencia) + pergunta;
    case GrupoDctfWeb::Demais:
        return QStringLiteral("Desde a competência 10/2021 as contribuições previdenciárias das empresas do Simples "
                              "Nacional, dos MEI, dos empregadores pessoas físicas e das entidades sem fins "
                              "lucrativos %1 A GPS da competência %2 não substitui esse DARF.")
                   .arg(darf, competencia) + pergunta;
    case GrupoDctfWeb::PorFaturamento: break;
    }
    const QDate mes(pAno, decimo ? 12 : pMes, 1);
    if (mes >= QDate(2021, 10, 1))
        return QStringLiteral("Desde a competência 10/2021 as contribuições previdenciárias de todas as empresas %1 "
                              "A GPS da competência %2 não substitui esse DARF.")
                   .arg(darf, competencia) + pergunta;
    return QStringLiteral("Conforme o faturamento da empresa, as contribuições previdenciárias %1 Desde a "
                          "competência 08/2018 com faturamento de 2016 acima de R$ 78 milhões, desde 04/2019 com "
                          "faturamento de 2017 acima de R$ 4,8 milhões e desde 10/2021 as demais. Se a empresa já "
                          "declarava na DCTFWeb, a GPS da competência %2 não substitui esse DARF.")
               .arg(darf, competencia) + pergunta;
}

QString RelInss::Titulo() const { return QStringLiteral("INSS movimento ") + mesAno(pAno, pMes); }

QDate RelInss::VencimentoPadrao(QSqlDatabase db, int ano, int mes, int movimento) {
    if (movimento == 132) return VencimentoAntecipado(db, QDate(ano, 12, 20));
    const QDate seguinte = QDate(ano, mes, 1).addMonths(1);
    return VencimentoAntecipado(db, QDate(seguinte.year(), seguinte.month(), 20));
}

bool RelInss::Mostra() {
    filiais.clear();
    try {
        QSqlQuery q = executar(host_.dm().conexao(),
                               QStringLiteral("select ID_FILIAL, lpad(COD_FILIAL, 2, '0') || ' - ' || NOME_FILIAL from FILIAIS "
                                              "where ID_EMPRESA = ? order by COD_FILIAL"),
                               {pEmpresa});
        while (q.next()) filiais.push_back({q.value(0).toInt(), q.value(1).toString()});
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    filial_ = filiais.empty() ? -1 : filiais.front().id;
    grupoDctfWeb = GrupoDctfWeb::PorFaturamento;
    try {
        QSqlQuery q = executar(host_.dm().conexao(),
                               QStringLiteral("select FEDTIPOTRIBUTACAO, ESOCIAL_CLASS_TRIB from EMPRESAS "
                                              "where ID_EMPRESA = ?"),
                               {pEmpresa});
        if (q.next()) grupoDctfWeb = GrupoDctfWebDe(q.value(0).toInt(), q.value(1).toString());
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    vencimento = VencimentoPadrao(host_.dm().conexao(), pAno, pMes, movimento());
    return CarregaPadroes();
}

bool RelInss::DefineOpcao(int o) {
    opcao_ = o;
    return CarregaPadroes();
}
bool RelInss::DefineCodigo(int indice) {
    indiceCodigo_ = indice;
    return CarregaPadroes();
}
bool RelInss::DefineOpcao150(int o) {
    opcao150_ = o;
    return CarregaPadroes();
}
bool RelInss::DefineCalculo(int c) {
    calculo_ = c;
    vencimento = VencimentoPadrao(host_.dm().conexao(), pAno, pMes, movimento());
    return CarregaPadroes();
}
bool RelInss::DefineFilial(int idFilial) {
    filial_ = idFilial;
    return CarregaPadroes();
}

bool RelInss::CarregaPadroes() {
    acumulado = reembolso = autonomos = transportadores = jurosMulta = Moeda{};
    const QString sql = QStringLiteral(
        "select first 1 OUT_VENCIMENTO, OUT_AUT_AD, OUT_TRA_AD, OUT_JUROS, OUT_ANT_SM, OUT_LIQUIDO, OUT_ACUM_DEZ "
        "from FO_GPS_REL(?, ?, ?, ?, ?, ?)");
    const auto positivo = [](const QSqlQuery& q, const QString& c) {
        const Moeda m = lerMoedaOuZero(q, c);
        return m > Moeda{} ? m : Moeda{};
    };
    try {
        QSqlDatabase db = host_.dm().conexao();
        Moeda anterior;
        emTransacao(db, [&] {
            QSqlQuery q = executar(db, sql, {pAno, pMes, filial_, movimento(), codigo(), valorOpcao150()});
            if (proximaLinha(q)) {
                const QDate v = q.value(QStringLiteral("OUT_VENCIMENTO")).toDate();
                if (v.isValid() && v > QDate(2000, 1, 1)) vencimento = v;
                autonomos = positivo(q, QStringLiteral("OUT_AUT_AD"));
                transportadores = positivo(q, QStringLiteral("OUT_TRA_AD"));
                jurosMulta = positivo(q, QStringLiteral("OUT_JUROS"));
                anterior = positivo(q, QStringLiteral("OUT_ANT_SM"));
            }
            if (anterior > Moeda{}) {
                reembolso = anterior;
                return;
            }
            const QDate mesAnterior = QDate(pAno, pMes, 1).addMonths(-1);
            QSqlQuery p = executar(db, sql, {mesAnterior.year(), mesAnterior.month(), filial_, movimento(), codigo(),
                                             valorOpcao150()});
            if (proximaLinha(p)) {
                const Moeda liquido = lerMoedaOuZero(p, QStringLiteral("OUT_LIQUIDO"));
                if (liquido < Moeda{}) reembolso = -liquido;
                acumulado = positivo(p, QStringLiteral("OUT_ACUM_DEZ"));
            }
        });
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    return true;
}

bool RelInss::ExecutaGps() {
    const QVariantList valores{pAno, pMes, filial_, movimento(), codigo(), valorOpcao150(), valorParametro(Moeda{}, 2),
                               valorParametro(autonomos, 2), valorParametro(transportadores, 2), valorParametro(reembolso, 2),
                               valorParametro(acumulado, 2), compensaMaternidade ? 1 : 0,
                               imprimeVencimento && vencimento.isValid() ? QVariant(vencimento)
                                                                         : QVariant(QMetaType(QMetaType::QDate)),
                               valorParametro(jurosMulta, 2)};
    // Every slip is read: each group's row and, after the last, the
    // accounting amounts are written as the rows are fetched.
    const auto gps = [&valores](QSqlDatabase db) {
        emTransacao(db, [&] {
            QSqlQuery q =
                executar(db, QStringLiteral("select * from FO_GPS(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"), valores);
            while (proximaLinha(q)) {
            }
        });
    };
    if (!execucao) {
        try {
            gps(host_.dm().conexao());
        } catch (const ErroBanco& e) {
            MostraErroBanco(e);
            return false;
        }
        return true;
    }
    std::optional<ErroBanco> falha;
    QSqlError semConexao;
    const bool abriu = execucao->executa(
        [&](QSqlDatabase db, const ExecucaoThread::Relata& relata, const std::atomic<bool>*) {
            relata(0, 0, QStringLiteral("Calculando a GPS..."));
            try {
                gps(db);
            } catch (const ErroBanco& e) {
                falha = e;
            } catch (const std::exception& e) {  // nothing may leave the worker
                falha = ErroBanco(QString::fromUtf8(e.what()));
            }
        },
        &semConexao);
    if (!abriu) {
        MostraErro(QStringLiteral("Não foi possível conectar ao banco de dados para calcular a GPS.\n") + semConexao.text());
        return false;
    }
    if (falha) {
        MostraErroBanco(*falha);
        return false;
    }
    return true;
}

bool RelInss::DepartamentosComCodigo() {
    try {
        QSqlQuery q = executar(host_.dm().conexao(),
                               QStringLiteral("select count(*) from FO_DEPARTAMENTOS where ID_EMPRESA = ? "
                                              "and DEPPRI in (115, 150, 155, 211)"),
                               {pEmpresa});
        if (q.next() && q.value(0).toInt() > 0) return true;
    } catch (const ErroBanco& e) {
        MostraErroBanco(e);
        return false;
    }
    MostraAtencao(kSemCodigoSefip);
    return false;
}

bool RelInss::Relatorio() {
    const bool guia = opcao_ == Guia;
    // The employees are taken by their department's code: without any code
    // every slip would print empty.
    if (!DepartamentosComCodigo()) return false;
    if (guia && AvisaDctfWeb(grupoDctfWeb, pAno, movimento() == 132 ? 13 : pMes) &&
        !Pergunta(IconeMensagem::Atencao, QStringLiteral("GPS"), TextoAvisoDctfWeb(), false))
        return false;
    if (!host_.AbreRelatorio(guia ? QStringLiteral("fo_gps.fr3") : QStringLiteral("fo_conferencia_inss.fr3"))) {
        MostraAtencao(kNaoEncontrado);
        return false;
    }
    {
        Ampulheta ampulheta;
        if (!ExecutaGps()) return false;
        host_.Variavel(QStringLiteral("in_ano"), pAno);
        host_.Variavel(QStringLiteral("in_mes"), pMes);
        host_.Variavel(QStringLiteral("in_filial"), filial_);
        host_.Variavel(QStringLiteral("in_codigo"), codigo());
        host_.Variavel(QStringLiteral("in_folha"), movimento());
        host_.Variavel(QStringLiteral("in_opcao150"), valorOpcao150());
        if (guia) {
            host_.Variavel(QStringLiteral("Titulo1"), QStringLiteral("GPS movimento ") + mesAno(pAno, pMes));
            host_.Variavel(QStringLiteral("in_multa"), valorParametro(jurosMulta, 2));
            host_.Variavel(QStringLiteral("in_vlr_acumulado"), valorParametro(acumulado, 2));
            host_.Variavel(QStringLiteral("in_vlr_autonomos"), valorParametro(autonomos, 2));
            host_.Variavel(QStringLiteral("in_vlr_transportadores"), valorParametro(transportadores, 2));
            host_.Variavel(QStringLiteral("in_reembolso_13_sm"), valorParametro(reembolso, 2));
            host_.Variavel(QStringLiteral("in_vencimento"),
                           imprimeVencimento && vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy"))
                                                                     : QString());
        } else {
            host_.Variavel(QStringLiteral("Titulo1"), (movimento() == 132 ? QStringLiteral("Conferência de INSS 13º - ")
                                                                           : QStringLiteral("Conferência de INSS - ")) +
                                                          mesAno(pAno, pMes));
            host_.Variavel(QStringLiteral("in_separa_cat"), separaCategoria ? 1 : 0);
            host_.Variavel(QStringLiteral("in_separa_dep"), separaDepartamento ? 1 : 0);
        }
        try {
            if (!host_.PrepareReport(true)) return false;
        } catch (const std::exception& e) {
            MostraErro(QString::fromUtf8(e.what()));
            return false;
        }
    }
    host_.ShowPreparedReport();
    return true;
}

}  // namespace zorv
