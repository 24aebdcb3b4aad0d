#include "visualizador_xml.h"

#include "banco.h"
#include "pastas.h"
#include "rotinas.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace zorv::esocial {

namespace {

const QString kSqlEvento = QStringLiteral(
    "select r.id_evento, r.classe, r.xml_envio, r.xml_envio_retorno, r.xml_retorno, l.id_empresa "
    "from fo_es_ret_lote_retorno r "
    "join fo_es_ret_lote l on l.id_fo_es_ret_lote = r.id_fo_es_ret_lote "
    "where r.id_fo_es_ret_lote_retorno = :pID");

const QString kSqlPastaEmpresa = QStringLiteral(
    "select f.nome_filial from empresas e "
    "join filiais f on f.id_empresa = e.id_empresa and f.id_filial = e.id_empresa_matriz "
    "where e.id_empresa = :pEmp");

const QString kSqlGravaXmlEnvio = QStringLiteral(
    "update fo_es_ret_lote_retorno set xml_envio = :pXml where id_fo_es_ret_lote_retorno = :pID");

constexpr int kUltimoContador = 99;

bool EmBranco(const QByteArray& xml) { return xml.trimmed().isEmpty(); }

}  // namespace

QString IndentaXml(const QByteArray& xml) {
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                                  XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return QString::fromUtf8(xml);
    xmlChar* saida = nullptr;
    int tamanho = 0;
    xmlDocDumpFormatMemoryEnc(doc, &saida, &tamanho, "UTF-8", 1);
    QString texto = saida ? QString::fromUtf8(reinterpret_cast<const char*>(saida), tamanho) : QString::fromUtf8(xml);
    xmlFree(saida);
    xmlFreeDoc(doc);
    return texto;
}

QString NomeArquivoEventoSalvo(const QString& idEvento, const QString& classe, int n) {
    return idEvento.mid(2).trimmed() + QStringLiteral("-S-") + classe.mid(1) + QLatin1Char('-') + QString::number(n) +
           QStringLiteral(".xml");
}

QString PastaEventosEmpresa(QSqlDatabase db, int empresa) {
    QSqlQuery q = executar(db, kSqlPastaEmpresa, QVariantMap{{QStringLiteral("pEmp"), empresa}});
    if (!proximaLinha(q)) return {};
    return QString::fromStdString(PastaESocialPadrao()) + SemPontuacao(q.value(0).toString()).trimmed() +
           QLatin1Char(kSeparadorPasta);
}

std::optional<QByteArray> ProcuraArquivoEventoSalvo(const QString& pasta, const QString& idEvento,
                                                    const QString& classe) {
    if (pasta.isEmpty() || idEvento.mid(2).trimmed().isEmpty() || classe.trimmed().isEmpty()) return std::nullopt;
    for (int n = 0; n <= kUltimoContador; ++n) {
        QFile arquivo(pasta + NomeArquivoEventoSalvo(idEvento, classe, n));
        if (!arquivo.exists()) continue;
        if (!arquivo.open(QIODevice::ReadOnly))
            throw ErroArquivoXml(QStringLiteral("Não foi possível ler o arquivo do evento %1. Verifique se ele "
                                                "está acessível e tente de novo.")
                                     .arg(QDir::toNativeSeparators(arquivo.fileName()))
                                     .toStdString());
        return arquivo.readAll();
    }
    return std::nullopt;
}

std::optional<QString> CarregaXmlEvento(QSqlDatabase db, int idRetorno, TipoXmlEvento tipo) {
    QSqlQuery q = executar(db, kSqlEvento, QVariantMap{{QStringLiteral("pID"), idRetorno}});
    if (!proximaLinha(q)) return std::nullopt;
    const int coluna = tipo == TipoXmlEvento::Envio ? 2 : tipo == TipoXmlEvento::Resposta ? 3 : 4;
    QByteArray xml = q.value(coluna).toByteArray();
    if (tipo == TipoXmlEvento::Envio && EmBranco(xml)) {
        const QString idEvento = q.value(0).toString();
        const QString classe = q.value(1).toString().trimmed();
        const int empresa = q.value(5).toInt();
        q.finish();
        const std::optional<QByteArray> salvo =
            ProcuraArquivoEventoSalvo(PastaEventosEmpresa(db, empresa), idEvento, classe);
        if (!salvo || EmBranco(*salvo)) return std::nullopt;
        emTransacao(db, [&] {
            executar(db, kSqlGravaXmlEnvio, QVariantMap{{QStringLiteral("pXml"), *salvo},
                                                        {QStringLiteral("pID"), idRetorno}});
        });
        xml = *salvo;
    }
    if (EmBranco(xml)) return std::nullopt;
    return IndentaXml(xml);
}

}  // namespace zorv::esocial
