"""Reads the drawing operations of one page of a PDF written by torka's report engine (its own
standard-font writer: one Flate content stream per page, one operation a line) and writes them as
JSON: texts with font, size, place and colour, filled and stroked rectangles, lines, and the
pictures with their boxes. The benchmark peers replay these operations through reportlab, so
both sides draw the same things at the same places.

    /usr/bin/python3 bench/peers/pagina_pdf.py boletos.pdf 1 > bench/peers/boleto_pagina.json
"""
import json
import re
import sys
import zlib


def objetos(dados):
    """Object number -> (dictionary text, stream bytes or None)."""
    achados = {}
    for m in re.finditer(rb"(\d+) 0 obj\n", dados):
        numero = int(m.group(1))
        inicio = m.end()
        fim = dados.index(b"endobj", inicio)
        corpo = dados[inicio:fim]
        s = corpo.find(b">>\nstream\n")
        if s < 0:
            achados[numero] = (corpo.decode("latin-1"), None)
            continue
        dicionario = corpo[: s + 2].decode("latin-1")
        tamanho = int(re.search(r"/Length (\d+)", dicionario).group(1))
        fluxo = corpo[s + 10 : s + 10 + tamanho]
        achados[numero] = (dicionario, fluxo)
    return achados


def texto_pdf(literal):
    saida = bytearray()
    i = 0
    while i < len(literal):
        c = literal[i]
        if c == 0x5C:  # backslash
            i += 1
            c = literal[i]
        saida.append(c)
        i += 1
    return saida.decode("cp1252")


def pagina(arquivo, numero):
    dados = open(arquivo, "rb").read()
    obj = objetos(dados)
    kids = re.search(r"/Kids \[([^\]]*)\]", obj[2][0]).group(1)
    paginas = [int(n) for n in re.findall(r"(\d+) 0 R", kids)]
    dic_pagina = obj[paginas[numero - 1]][0]
    media = [float(v) for v in re.search(r"/MediaBox \[([^\]]*)\]", dic_pagina).group(1).split()]
    conteudo = zlib.decompress(obj[int(re.search(r"/Contents (\d+) 0 R", dic_pagina).group(1))][1])
    recursos = obj[3][0]
    fontes = {}
    for nome, o in re.findall(r"/F(\d+) (\d+) 0 R", recursos):
        fontes[nome] = re.search(r"/BaseFont /(\S+)", obj[int(o)][0]).group(1)
    imagens = {}
    for nome, o in re.findall(r"/Im(\d+) (\d+) 0 R", recursos):
        d = obj[int(o)][0]
        imagens[nome] = (int(re.search(r"/Width (\d+)", d).group(1)), int(re.search(r"/Height (\d+)", d).group(1)))

    ops = []
    fonte = tamanho = None
    cor = [0, 0, 0]
    largura_linha = 1.0
    matriz = None
    clip = None
    x = y = 0.0
    for linha in conteudo.split(b"\n"):
        if not linha:
            continue
        if linha.endswith(b") Tj"):
            texto = {"op": "text", "font": fontes[fonte], "size": tamanho, "x": x, "y": y, "text": texto_pdf(linha[1:-4])}
            if cor != [0, 0, 0]:
                texto["color"] = cor
            if clip:
                texto["clip"] = clip
            ops.append(texto)
            continue
        partes = linha.decode("latin-1").split()
        op = partes[-1]
        if op == "Tf":
            fonte, tamanho = partes[0][2:], float(partes[1])
        elif op == "BT":
            x = y = 0.0
        elif op == "Td":  # from the start of the line before, within the text object
            x, y = round(x + float(partes[0]), 2), round(y + float(partes[1]), 2)
        elif op == "g":
            cor = [float(partes[0])] * 3
        elif op == "rg":
            cor = [float(v) for v in partes[:3]]
        elif op == "w":
            largura_linha = float(partes[0])
        elif op == "cm":
            matriz = [float(v) for v in partes[:6]]
        elif op == "Do":
            w, h = imagens[partes[0][3:]]
            ops.append({"op": "image", "pixels": [w, h], "x": matriz[4], "y": matriz[5], "w": matriz[0], "h": matriz[3]})
        elif op == "f" and partes[-2] == "re":
            ops.append({"op": "fill", "x": float(partes[0]), "y": float(partes[1]), "w": float(partes[2]),
                        "h": float(partes[3]), "color": cor})
        elif op == "S" and partes[-2] == "re":
            ops.append({"op": "frame", "x": float(partes[0]), "y": float(partes[1]), "w": float(partes[2]),
                        "h": float(partes[3]), "width": largura_linha})
        elif op == "m":
            inicio = (float(partes[0]), float(partes[1]))
        elif op == "S" and partes[-2] == "l":
            ops.append({"op": "line", "x1": inicio[0], "y1": inicio[1], "x2": float(partes[0]), "y2": float(partes[1]),
                        "width": largura_linha})
        elif op == "n" and partes[-2] == "W":
            clip = [float(v) for v in partes[:4]]
        elif op == "Q":
            clip = None
    return {"size": media[2:], "ops": ops}


if __name__ == "__main__":
    lida = pagina(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 1)
    # One operation a line: the file reads (and compares) operation by operation.
    sys.stdout.write('{"size": %s, "ops": [\n' % json.dumps(lida["size"]))
    sys.stdout.write(",\n".join(json.dumps(op, ensure_ascii=False) for op in lida["ops"]))
    sys.stdout.write("\n]}\n")
