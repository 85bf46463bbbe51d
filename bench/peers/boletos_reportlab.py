"""The peer of bench_boleto_pdf: 1,000 slips into one PDF through reportlab's canvas, each page
drawing what our slip draws (boleto_pagina.json, read from the benchmark's own first page by
pagina_pdf.py): 99 texts, 55 white boxes, 45 lines, the bank's logo twice, and the slip's ITF bar
code through reportlab's own I2of5, as a Python boleto library draws it. The logos are files on
disk, the road that lets reportlab keep one copy of them per document.

    taskset -c 2 /usr/bin/python3 bench/peers/boletos_reportlab.py [runs]
"""
import json
import os
import sys
import tempfile
import time

from PIL import Image, ImageDraw
from reportlab.graphics.barcode.common import I2of5
from reportlab.pdfgen import canvas

BOLETOS = 1000
AQUI = os.path.dirname(os.path.abspath(__file__))


def logos(pasta, ops):
    """The pictures of the page (same pixel sizes as ours), written once as PNG files."""
    caminhos = {}
    for op in ops:
        if op["op"] == "image" and op["pixels"][1] > 1:
            w, h = op["pixels"]
            caminho = os.path.join(pasta, "logo%dx%d.png" % (w, h))
            imagem = Image.new("RGB", (w, h), "white")
            ImageDraw.Draw(imagem).text((w // 4, h // 3), "Banco Itaú", fill="black")
            imagem.save(caminho)
            caminhos[(w, h)] = caminho
    return caminhos


def desenha(arquivo, pagina, caminhos):
    c = canvas.Canvas(arquivo, pagesize=tuple(pagina["size"]), pageCompression=1)
    ops = pagina["ops"]
    for i in range(BOLETOS):
        # The texts that change from slip to slip in ours.
        trocas = {"CLIENTE 0": "CLIENTE %d" % i, "NF0": "NF%d" % i, "RUA DAS FLORES, 0   ": "RUA DAS FLORES, %d   " % i}
        codigo = "%044d" % (34191137200000100001090001000046077219852000 + i * 1000)
        c.setLineWidth(0.75)
        for op in ops:
            tipo = op["op"]
            if tipo == "text":
                c.setFillColorRGB(*op.get("color", (0, 0, 0)))
                c.setFont(op["font"], op["size"])
                c.drawString(op["x"], op["y"], trocas.get(op["text"], op["text"]))
            elif tipo == "fill":
                c.setFillColorRGB(*op["color"])
                c.rect(op["x"], op["y"], op["w"], op["h"], stroke=0, fill=1)
            elif tipo == "line":
                c.line(op["x1"], op["y1"], op["x2"], op["y2"])
            elif tipo == "image" and op["pixels"][1] > 1:
                c.drawImage(caminhos[tuple(op["pixels"])], op["x"], op["y"], op["w"], op["h"])
            elif tipo == "image":
                # The bar code: narrow bar and wide 3:1, the box's width over its 405 modules.
                c.setFillColorRGB(0, 0, 0)
                barras = I2of5(codigo, barWidth=op["w"] / op["pixels"][0], ratio=3, barHeight=op["h"],
                               checksum=0, bearers=0, quiet=0)
                barras.drawOn(c, op["x"], op["y"])
        c.showPage()
    c.save()


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    with open(os.path.join(AQUI, "boleto_pagina.json"), encoding="utf-8") as f:
        pagina = json.load(f)
    with tempfile.TemporaryDirectory() as pasta:
        caminhos = logos(pasta, pagina["ops"])
        arquivo = os.path.join(pasta, "boletos.pdf")
        for _ in range(runs):
            parede, cpu = time.perf_counter(), time.process_time()
            desenha(arquivo, pagina, caminhos)
            parede, cpu = time.perf_counter() - parede, time.process_time() - cpu
            print("reportlab 1000 slips: %.0f ms wall, %.0f ms CPU, %d bytes" % (parede * 1000, cpu * 1000, os.path.getsize(arquivo)))


if __name__ == "__main__":
    main()
