#include "servicos_arquivos_zorv.h"

#include "frm_gerar_sefip.h"
#include "registro_telas.h"
#include "servicos.h"

#include <QApplication>

namespace zorv {

namespace {

class ServicosArquivosZorv : public ServicosArquivos {
public:
    void AbreTela(const QString& tela, const ParametrosTela& p) override {
        RegistroTelas::AbreModal(tela, p, {}, QApplication::activeWindow());
    }
};

}  // namespace

void InstalaArquivos() {
    RegistroTelas::Registra(QStringLiteral("TFrmGerarSefip"), [](const ContextoTela& c) {
        TFrmGerarSefip f(c.dono);
        EntregaContexto(f, c);
        f.Executar();
        return 0;
    });
    InstalaServicosArquivos(std::make_unique<ServicosArquivosZorv>());
}

}  // namespace zorv
