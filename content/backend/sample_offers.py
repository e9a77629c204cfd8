"""The sample backend's offers: the offers file ("action/offers.xml" once
downloaded), the custom window's description and its downloaded picture.

  - "summer_timed": a timed real-money offer of "coins.pack.2" (the desktop
    store's product), 100 coins and two hammers, on the map's check;
  - "coins_once": a one-time coin offer for players who have not paid, after
    a level back on the map, again a day after its last showing;
  - "summer_pack": a custom window built from "offers/summer_pack.xml", after
    three wins.

All three run for 14 days from 2026-01-31 00:00 UTC, a month after the
seeded runs' epoch (2026-01-01), so runs at that epoch see none of them; a
run at a later --epoch inside the window sees them.
"""

import io

from PIL import Image, ImageDraw

START = 1769817600  # 2026-01-31 00:00 UTC
DURATION = 14 * 86400


def offers_file():
    time = '<time start="%d" duration="%d" delay="%d"/>'
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<offers>\n"
        '  <offer active="true" type="timed" currency="real" iap_id="coins.pack.2" id="summer_timed"'
        ' benefit="40">\n'
        "    " + time % (START, DURATION, 0) + "\n"
        '    <item type="gold" quantity="100"/>\n'
        '    <item type="hammer" quantity="2"/>\n'
        '    <trigger event="CheckOffer"/>\n'
        "  </offer>\n"
        '  <offer active="true" type="onetime" currency="gold" id="coins_once" benefit="50"'
        ' price="100">\n'
        '    <segment payer="nonpayer"/>\n'
        "    " + time % (START, DURATION, 86400) + "\n"
        '    <item type="hammer" quantity="3"/>\n'
        '    <item type="shuffle" quantity="2"/>\n'
        '    <trigger event="PlayerExitToMap"/>\n'
        "  </offer>\n"
        '  <offer active="true" type="onetime" currency="gold" id="summer_pack" price="300"'
        ' window="summer_pack">\n'
        "    " + time % (START, DURATION, 0) + "\n"
        '    <item type="gems" quantity="1"/>\n'
        '    <item type="add_moves" quantity="2"/>\n'
        '    <trigger event="PlayerExitToMapAfter3Wins"/>\n'
        "  </offer>\n"
        "</offers>\n")


def _resolution(code, scale):
    def s(v):
        return str(int(v * scale))
    return (
        '  <resolution type="%s">\n' % code +
        '    <image name="art" texture="art"><drawspec x="%s" y="%s" m00="%s" m11="%s"/></image>\n'
        % (s(287), s(95), "%g" % scale, "%g" % scale) +
        '    <text name="title" id="IDS_OFFER_TITLE" font="ZEZOZ_IVU_75">'
        '<drawspec x="%s" y="%s" tr="255" tg="255" tb="255" layer="2"/>'
        '<attributes w="%s" h="%s" fitx="%s" fity="%s"/><center hor="center" ver="top"/></text>\n'
        % (s(667), s(110), s(440), s(64), s(440), s(64)) +
        '    <button name="close" texture="close" x="%s" y="%s"/>\n' % (s(987), s(135)) +
        '    <button name="buy" texture="buy" x="%s" y="%s" rpe="1"><center hor="center"/></button>\n'
        % (s(667), s(551)) +
        '    <custom type="buy_gold_anim" x="%s" y="%s"/>\n' % (s(667), s(425)) +
        '    <custom type="timer" font="ZEZOZ_IVU_56" x="%s" y="%s" tr="255" tg="240" tb="120"'
        ' layer="3" w="%s" h="%s"/>\n' % (s(537), s(199), s(260), s(34)) +
        '    <custom type="cost" font="ZEZOZ_IVU_56" x="%s" y="%s" tr="255" tg="255" tb="255"'
        ' layer="3" w="%s" h="%s"/>\n' % (s(527), s(485), s(280), s(48)) +
        "  </resolution>\n")


def window_file():
    """The custom window's description: its textures and two resolutions."""
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        "<window>\n"
        "  <textures>\n"
        '    <texture name="art" type="download" id="summer_pack_art"/>\n'
        '    <texture name="close" type="resource" res_name="btn.close"/>\n'
        '    <texture name="buy" type="standard" file="images/commons/buttons/btn_get"/>\n'
        "  </textures>\n" + _resolution("1024", 1) + _resolution("2048", 2) +
        "</window>\n")


def picture():
    """The custom window's plate: a warm summer sky over a beach."""
    img = Image.new("RGBA", (760, 560), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, 759, 559], radius=40, fill=(250, 160, 60, 255))
    d.rounded_rectangle([16, 16, 743, 543], radius=30, fill=(120, 200, 240, 255))
    d.rectangle([16, 380, 743, 543], fill=(240, 220, 150, 255))
    d.ellipse([560, 50, 700, 190], fill=(255, 230, 80, 255))
    out = io.BytesIO()
    img.save(out, format="PNG", optimize=False)
    return out.getvalue()
