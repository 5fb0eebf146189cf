#pragma once
// List wrappers that put a list into a request payload as JSON text: the server receives
// {"list":[...]} inside a string and parses it a second time.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <utility>
#include <vector>

struct ListJsonInt {
    ListJsonInt() = default;
    explicit ListJsonInt(std::vector<std::int32_t> values) : list(std::move(values)) {}

    std::vector<std::int32_t> list;
};

template <class T> struct ListJsonT {
    ListJsonT() = default;
    explicit ListJsonT(std::vector<T> values) : list(std::move(values)) {}

    std::vector<T> list;
};

bool FromJson(const nlohmann::json& json, ListJsonInt& record);
void ToJson(nlohmann::ordered_json& json, const ListJsonInt& record);

// The compact text, e.g. {"list":[5,12]}. ListJsonT has its writer and text in JsonRecord.h,
// since its elements are written by their records' writers.
std::string ToJsonText(const ListJsonInt& record);
