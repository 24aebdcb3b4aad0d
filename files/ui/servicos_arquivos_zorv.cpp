#include "servicos_arquivos_zorv.h"

#include "frm_gerar_sefip.h"
#include "registro_telas.h"
#include "servicos.h"
#include "sessao.h"

#include <QApplication>

namespace zorv {

namespace {

class ServicosArquivosZorv : public ServicosArquivos {
public:
    void AbreTela(const QString& tela, const ParametrosTela& p) override {
        SessaoDaJanela().abre(tela, p, QApplication::activeWindow());
    }
};

}  // namespace

void InstalaArquivos() {
    RegistroTelas::Registra(QStringLiteral("TFrmGerarSefip"), [](const ContextoTela& c) {
        TFrmGerarSefip f(c.dono);
        f.pConexao = c.p.conexao;
        f.pAno = c.p.ano;
        f.pMes = c.p.mes;
        f.Executar();
        return 0;
    });
    InstalaServicosArquivos(std::make_unique<ServicosArquivosZorv>());
}

}  // namespace zorv
