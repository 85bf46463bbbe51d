#include "platform/edoc_kit/danfe/Code128.h"

#include "platform/edoc_kit/Tx2.h"

#include <vector>

namespace torka::edoc_kit {

const std::array<const char*, 107>& PadroesCode128()
{
    static const std::array<const char*, 107> padroes{
        "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
        "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
        "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
        "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
        "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
        "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
        "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
        "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
        "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
        "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
        "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};
    return padroes;
}

QImage Code128C(const QString& digitos)
{
    if (digitos.isEmpty() || digitos.size() % 2 != 0)
        throw ErroKit(QStringLiteral("Código de barras: \"%1\" não tem um número par de dígitos.").arg(digitos));
    std::vector<int> simbolos{105};
    int soma = 105;
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const QChar a = digitos[i], b = digitos[i + 1];
        if (!a.isDigit() || !b.isDigit() || a.unicode() > '9' || b.unicode() > '9')
            throw ErroKit(QStringLiteral("Código de barras: \"%1\" não é feito só de dígitos.").arg(digitos));
        const int valor = (a.unicode() - '0') * 10 + (b.unicode() - '0');
        soma += valor * static_cast<int>(simbolos.size());
        simbolos.push_back(valor);
    }
    simbolos.push_back(soma % 103);
    simbolos.push_back(106);

    const int modulos = 11 * static_cast<int>(simbolos.size()) + 2;
    QImage imagem(modulos, 1, QImage::Format_Mono);
    imagem.setColor(0, qRgb(255, 255, 255));
    imagem.setColor(1, qRgb(0, 0, 0));
    imagem.fill(0);
    int x = 0;
    for (int s : simbolos) {
        bool barra = true;
        for (const char* w = PadroesCode128()[static_cast<size_t>(s)]; *w; ++w, barra = !barra)
            for (int k = 0; k < *w - '0'; ++k, ++x)
                if (barra)
                    imagem.setPixel(x, 0, 1);
    }
    return imagem;
}

} // namespace torka::edoc_kit
