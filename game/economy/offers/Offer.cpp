/*
 * Turns one element of the offers file into an Offer, with attributes giving the plain fields and
 * child elements the segment, times, items and trigger. The record is filled in a local copy and
 * moved out at the end, so a refused element leaves the caller's object untouched.
 */
#include "game/economy/offers/Offer.h"

#include <pugixml.hpp>

#include <string>

bool Offer::Read(const pugi::xml_node& element, Offer* out) {
  if (std::string(element.attribute("active").as_string()) != "true") return false;
  Offer o;
  // Any type other than "timed", a missing one included, gives a one-time offer.
  o.type = std::string(element.attribute("type").as_string()) == "timed" ? kTimed : kOneTime;
  if (std::string(element.attribute("currency").as_string()) == "real") {
    o.currency = kReal;
    o.iapId = element.attribute("iap_id").as_string();
  }
  o.id = element.attribute("id").as_string();
  o.benefit = element.attribute("benefit").as_int(0);
  o.price = element.attribute("price").as_int(0);
  const std::string window = element.attribute("window").as_string();
  // An empty or missing name keeps the default "standard", which needs no download.
  if (!window.empty()) o.window = window;
  for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    const std::string kind = child.name();
    if (kind == "segment") {
      o.segment.InitFromXML(&child);
    } else if (kind == "time") {
      o.start = child.attribute("start").as_uint(0);
      o.duration = child.attribute("duration").as_uint(0);
      o.delay = child.attribute("delay").as_uint(0);
    } else if (kind == "item") {
      o.items.push_back({child.attribute("type").as_string(), child.attribute("quantity").as_int(0)});
    } else if (kind == "trigger") {
      o.trigger = child.attribute("event").as_string();
    }
  }
  *out = std::move(o);
  return true;
}
