#include "finance/collection_files/ArquivosCobranca.h"

#include "finance/boletos/engine/gbRegistroClasses.h"

#include <mutex>

namespace torka::cobranca {

void RegistrarArquivosCobrancaBancos()
{
    static std::once_flag feito;
    std::call_once(feito, [] {
        for (const char* codigo : {"341", "653"}) {
            const QString c = QString::fromLatin1(codigo);
            boletos::RegistrarArquivosCobranca(
                c, [c](TgbCobranca& cob, boletos::TgbLinhasRemessa& r) { return GerarRemessaItau400(c, cob, r); },
                [c](TgbCobranca& cob, const QStringList& r) { return LerRetornoItau400(c, cob, r); });
        }
        boletos::RegistrarArquivosCobranca(QStringLiteral("104"), GerarRemessaCaixa, LerRetornoCaixa);
    });
}

void ConfereNumeracaoRemessa(const QString& codigoBanco, const TgbCobranca& ACobranca)
{
    if (codigoBanco == u"341" || codigoBanco == u"653")
        ConfereNumeracaoItau400(ACobranca);
    else if (codigoBanco == u"104")
        ConfereNumeracaoCaixa(ACobranca);
}

} // namespace torka::cobranca
